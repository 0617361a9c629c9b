#pragma once
// The running engine with every service it hands out: the Engine itself
// (platform/engine_core.h) and the headers of its clock, random numbers, log,
// trace, records, input, assets, physics, audio, renderer, scheduler, cameras,
// view and UI. For the hosts, the game's content and the tests; a behaviour
// includes platform/behaviour.h and the headers of what it uses.
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/check.h"
#include "platform/engine_core.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/scheduler.h"
#include "platform/sprite.h"
#include "platform/store.h"
#include "platform/system.h"
#include "platform/time.h"
#include "platform/touch_router.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "platform/view.h"
