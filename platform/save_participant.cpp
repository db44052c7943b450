/*
 * Withdraws a participant from its database, flushing first if it detaches while dirty.
 */
#include "platform/save_participant.h"

#include "platform/save_database.h"

SaveParticipant::~SaveParticipant() {
  if (database) database->Unregister(*this);
}

void SaveParticipant::FlushAndDetach() {
  if (!database) return;
  if (IsDirty()) database->Flush();
  database->Unregister(*this);
}
