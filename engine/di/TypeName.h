#pragma once
#include "engine/debug/TypeName.h"
