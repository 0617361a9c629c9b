#include "platform/behaviour.h"

#include "platform/engine.h"

namespace platform {

void Behaviour::setEnabled(bool on) {
  if (enabled() == on) return;
  Component::setEnabled(on);
  engine().BehaviourEnabledChanged(*this, on);
}

void Behaviour::StartRoutine(std::string_view name, Routine routine) {
  engine().StartRoutine(*this, name, std::move(routine));
}
void Behaviour::StopRoutine(std::string_view name) { engine().StopRoutines(*this, name, false); }
void Behaviour::StopAllRoutines() { engine().StopRoutines(*this, {}, true); }
bool Behaviour::IsRoutineRunning(std::string_view name) const { return engine().IsRoutineRunning(*this, name); }

}  // namespace platform
