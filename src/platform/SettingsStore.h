#pragma once

// The settings store interface belongs to core; this name stays for existing includes.
#include "core/ports/SettingsStore.h"
