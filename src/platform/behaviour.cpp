/*
 * Passes a behaviour's switching and its timed routines on to the engine, with the behaviour
 * itself as the owner.
 */
#include "platform/behaviour.h"

#include "platform/engine.h"

namespace platform {

void Behaviour::setEnabled(bool on) {
  // Setting the state it already has ends here, so repeated calls do not run OnEnable or OnDisable
  // again.
  if (enabled() == on) return;
  Component::setEnabled(on);
  engine().BehaviourEnabledChanged(*this, on);
}

void Behaviour::StartRoutine(std::string_view name, Routine routine) {
  engine().scheduler_.Start(*this, name, std::move(routine));
}
void Behaviour::StopRoutine(std::string_view name) { engine().scheduler_.Stop(*this, name, false); }
void Behaviour::StopAllRoutines() { engine().scheduler_.Stop(*this, {}, true); }
bool Behaviour::IsRoutineRunning(std::string_view name) const { return engine().scheduler_.IsRunning(*this, name); }

}  // namespace platform
