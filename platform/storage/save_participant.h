// Something that keeps part of the player's state in the SaveDatabase: it owns its tables, loads
// them when the database opens and writes what changed when the database flushes.
#pragma once

#include <vector>

#include "platform/storage/save_schema.h"

class SaveDatabase;

class SaveParticipant {
 public:
  SaveParticipant() = default;
  SaveParticipant(const SaveParticipant&) = delete;
  SaveParticipant& operator=(const SaveParticipant&) = delete;
  // Unregisters. Derived classes call FlushAndDetach() in their own destructor so that pending
  // changes are written while the derived part still exists.
  virtual ~SaveParticipant();

  // The tables it keeps and the columns it reads: a save whose tables of these names lack the columns
  // is not ours and is kept aside before anything is written to it.
  virtual std::vector<SaveTableShape> Tables() const { return {}; }
  // Creates the participant's tables if they are missing. False stops the participant from loading.
  virtual bool CreateSchema(SaveDatabase& database) = 0;
  // Reads the stored state. Rows that do not validate are skipped (and logged), never applied.
  virtual void Load(SaveDatabase& database) = 0;
  virtual bool IsDirty() const = 0;
  // Writes the pending changes inside the database's open transaction. False rolls the whole flush back.
  virtual bool WriteDirty(SaveDatabase& database) = 0;
  // The transaction that held the last WriteDirty committed: the written changes are no longer pending.
  virtual void OnCommitted() = 0;

  SaveDatabase* Database() const { return database; }

 protected:
  void FlushAndDetach();

 private:
  friend class SaveDatabase;
  SaveDatabase* database = nullptr;
};
