#pragma once
// A visitor made of lambdas, for std::visit over the shape variant. Internal to engine/physics.
namespace varno::engine::detail {

template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace varno::engine::detail
