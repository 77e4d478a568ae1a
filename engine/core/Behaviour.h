#pragma once
// Behaviour is declared with the rest of the object model.
#include "engine/core/GameObject.h"
