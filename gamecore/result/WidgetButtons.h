#pragma once
// IWidgetButtons: a result widget that carries buttons names them by their fields, so the
// panel holding it can offer them to scripts as "<Panel>.<m_field>".
#include <map>
#include <string>

namespace varno::engine {
class Button;
}

namespace varno {

class IWidgetButtons {
public:
    virtual ~IWidgetButtons() = default;
    virtual std::map<std::string, engine::Button*> ButtonFields() const = 0;
};

}  // namespace varno
