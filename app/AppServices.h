#pragma once

class ObjectContext;

// Where the shell reaches the store: the view context of the one store
// controller.
class AppServices
{
public:
    [[nodiscard]] static ObjectContext *viewContext();
};
