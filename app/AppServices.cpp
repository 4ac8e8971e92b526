/*
 * Hands out the store controller's view context, or null when built without the controller's
 * header.
 */
#include "app/AppServices.h"

#if __has_include("model/PersistenceController.h")
#include "model/PersistenceController.h"

ObjectContext *AppServices::viewContext()
{
    return PersistenceController::shared().viewContext();
}
#else
ObjectContext *AppServices::viewContext()
{
    return nullptr;
}
#endif
