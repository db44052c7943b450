/*
 * Runs the behaviour graph unless the flag loaded in Awake says it is done. GoStart either reports
 * a skip or starts the graph, whose end leads to Complete.
 */
#include "ui/tutorial_flow.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/storage/preferences.h"

void TutorialFlow::Awake() { isCompleted = engine().preferences().GetInt(CompletedKey(), 0) != 0; }

void TutorialFlow::GoStart() {
  if (isCompleted) {
    OnSkipped.Invoke();
    return;
  }
  if (owner) {
    // Hooked up before StartGraph, so a graph that ends within that call is still noticed.
    owner->onGraphFinished.Add(this, &TutorialFlow::GraphFinished);
    owner->StartGraph();
  }
  OnStarted.Invoke();
}

void TutorialFlow::GraphFinished(bool) {
  if (owner) owner->onGraphFinished.Remove(this, &TutorialFlow::GraphFinished);
  Log::Info("Finished");
  Complete();
}

void TutorialFlow::Complete() {
  if (isOneTime) {
    engine().preferences().SetInt(CompletedKey(), 1);
    engine().preferences().Save();
  }
  OnCompleted.Invoke();
}

void TutorialFlow::Reset() {
  // Changes the stored flag only; isCompleted keeps its value until the next Awake.
  engine().preferences().SetInt(CompletedKey(), 0);
  engine().preferences().Save();
}

void StartTutorialFlowTask::OnExecute() {
  if (flow) flow->GoStart();
  EndAction(true);
}
