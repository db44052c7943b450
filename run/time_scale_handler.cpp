/*
 * Both setters write the engine's shared time scale and keep no state.
 */
#include "run/time_scale_handler.h"

#include "platform/engine/engine.h"

void TimeScaleHandler::SetTimeScaleTo0() { engine().time().SetTimeScale(0); }
void TimeScaleHandler::SetTimeScaleTo1() { engine().time().SetTimeScale(1); }
