#pragma once
// Reading animator controllers from their content files. The format (members not listed
// are ignored, so files may carry editor notes; names of kinds and modes are
// case-insensitive):
//
// {
//   "name": "Curtain",                                  optional
//   "parameters": [                                     optional
//     { "name": "Open", "type": "Trigger" },
//     { "name": "use_instance", "type": "Bool", "default": false },
//     { "name": "sublevels", "type": "Int", "default": 0 },          "Int" or "Integer"
//     { "name": "open_speed", "type": "Float", "default": 1.0 }
//   ],
//   "layers": [                                         at least one; layer 0 is the base layer
//     {
//       "name": "Base Layer",
//       "defaultState": "Closed",                       optional: the first state
//       "states": [
//         {
//           "name": "Opening",
//           "length": 1.0,                              optional, seconds at speed 1 (default 1)
//           "loop": false,                              optional
//           "speed": 1.0,                               optional
//           "speedParameter": "open_speed",             optional: a Float parameter multiplying speed
//           "events": [                                 optional; "time" in seconds into the clip
//             { "time": 1.0, "function": "OnAnimatorOpenAnimationFinished" },   or "normalizedTime" 0..1
//             { "normalizedTime": 0.5, "function": "Flash", "string": "white" } argument: "string", "float" or "int"
//           ],
//           "behaviours": [ "LoadingState" ]            optional: StateMachineBehaviour type names
//         }
//       ],
//       "transitions": [                                optional; checked in this order, Any State first
//         { "from": "Any State", "to": "Opening", "canTransitionToSelf": false,
//           "conditions": [ { "mode": "If", "parameter": "Open" } ] },
//         { "from": "Opening", "to": "Open", "hasExitTime": true, "exitTime": 1.0, "duration": 0.25 },
//         { "from": "Menu", "to": "LevelStart",
//           "conditions": [ { "mode": "Greater", "parameter": "sublevels", "threshold": 0 } ] }
//       ]
//     }
//   ]
// }
//
// Condition modes: If, IfNot (Bool or Trigger), Greater, Less, Equals, NotEqual (Int or Float).
// "exitTime" defaults to 1 (the end of the clip); "hasExitTime" defaults to false.
#include "engine/anim/AnimatorController.h"
#include "engine/json/Json.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace varno::engine {

// Each throws AnimatorControllerError (bad text, a member of the wrong kind, or what
// AnimatorController::Validate finds); the controller returned is valid.
AnimatorController ReadAnimatorController(const Json& json);
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text);
// Loading is for the main thread; a file loaded before and unchanged since (same time of
// writing and size) gives the same controller object without reading it again.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& path);

}  // namespace varno::engine
