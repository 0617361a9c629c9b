#include "platform/resources.h"

#include "platform/engine.h"

namespace platform {

// kept with the engine's class-wide values, so each engine (and each test) has its own
Resources& ResourcesOf(Engine& engine) { return engine.ClassState<Resources>(); }

}  // namespace platform
