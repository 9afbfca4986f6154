#pragma once

#include "ModuleBase/Element/ElementTypes.h"

#include <QStringList>

#include <vector>

class AElementActor;
class UOutlineObject;

// What operations share: finding what their ids name, and telling the script's document.
namespace StackSync {

// Null for an unknown id and for a folder, and when the element's actor is gone.
AElementActor* FindElementActor(const QString& ID);
// The known ones, in their order.
std::vector<UOutlineObject*> FindObjects(const QStringList& IDs, bool bLogUnknown = false);
std::vector<AElementActor*> ActorsOf(const std::vector<UOutlineObject*>& Objects);
// Does nothing while the script has not bound the element channel.
void TellScript(const std::vector<AElementActor*>& Actors, EElementSyncType Type);

} // namespace StackSync
