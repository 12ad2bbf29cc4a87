#include "audio/Audio.h"
