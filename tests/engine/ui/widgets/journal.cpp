/*
 * Registers Journal in one source file, so that templates can name it.
 */
#include "widget_fixture.h"

namespace tessarel {
TESSAREL_REGISTER(Journal);
}
