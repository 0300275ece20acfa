#include "ui/Pictures.h"

#include <QtGlobal>

// Outside any namespace: the macro declares the resource's own registration function.
static void RegisterPictures() {
    Q_INIT_RESOURCE(morvane);
}

void EnsurePictures() {
    static const bool registered = (RegisterPictures(), true);
    Q_UNUSED(registered);
}
