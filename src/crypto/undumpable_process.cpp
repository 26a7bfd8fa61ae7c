/*
 * Clears the calling process's dumpable flag through Linux's prctl.
 */
#include "undumpable_process.h"

#include <sys/prctl.h>

namespace velmoran {

void MakeProcessUndumpable() noexcept { prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }

} // namespace velmoran
