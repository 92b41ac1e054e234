#pragma once
// The finish person's template "ZafflePerson": a character made of soft shapes - legs, a
// body, arms on shoulder pivots with the stick anchor in the right hand, a head with hair,
// eyes that look about (and at the arriving stick) and a smile.
//
// Values (content/levels/persons/*.json), all optional: m_bodyMaterial ["PersonShirtBlue"],
// m_skinMaterial ["PersonSkin"], m_hairMaterial ["PersonHairBrown"], m_legsMaterial
// ["PersonPants"], m_height [1.8].
namespace varno::engine {
class TemplateRegistry;
}

namespace zaffle {

void RegisterPersonTemplate(varno::engine::TemplateRegistry& templates);

}  // namespace zaffle
