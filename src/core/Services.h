#pragma once

// The sound and send interfaces now live with core's other ports.
#include "core/ports/GameSender.h"
#include "core/ports/SoundPlayer.h"
