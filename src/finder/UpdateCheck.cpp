#include "finder/UpdateCheck.h"
