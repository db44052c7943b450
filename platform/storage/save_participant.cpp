/*
 * Detaches a participant from its database; only FlushAndDetach writes what is still pending
 * first.
 */
#include "platform/storage/save_participant.h"

#include "platform/storage/save_database.h"

SaveParticipant::~SaveParticipant() {
  if (database) database->Unregister(*this);
}

void SaveParticipant::FlushAndDetach() {
  if (!database) return;
  if (IsDirty()) database->Flush();
  database->Unregister(*this);
}
