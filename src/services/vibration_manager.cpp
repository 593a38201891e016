#include "services/vibration_manager.h"
