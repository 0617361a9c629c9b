#include "content/about.h"

// the build gives these to this file alone (CMakeLists.txt), so a new address
// rebuilds one file
#ifndef QUILBERY_VERSION
#define QUILBERY_VERSION "unknown"
#endif
#ifndef QUILBERY_DOC_DIR
#define QUILBERY_DOC_DIR ""
#endif
#ifndef QUILBERY_HOMEPAGE
#define QUILBERY_HOMEPAGE ""
#endif

namespace content {

AboutFacts BuildFacts() { return {QUILBERY_VERSION, QUILBERY_DOC_DIR, QUILBERY_HOMEPAGE}; }

}  // namespace content
