#include "backends/null/null_window.h"
