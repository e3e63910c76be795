#pragma once

#include "platform/SystemInfo.h"
#include "update/engine/EngineConfig.h"

// The engine's configuration from the build settings, for the program whose
// version is `running`.
EngineConfig BuiltEngineConfig(const AppVersion &running);
