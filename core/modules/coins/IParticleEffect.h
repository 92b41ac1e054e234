#pragma once
// A particle effect the coins panel plays when its counter goes up. A small contract so the
// panel does not depend on the renderer's particle system; the content wires an adapter
// over whatever effect it uses, or none.
namespace varno {

class IParticleEffect {
public:
    virtual ~IParticleEffect() = default;
    virtual bool IsPlaying() const = 0;
    virtual void Play() = 0;
};

}  // namespace varno
