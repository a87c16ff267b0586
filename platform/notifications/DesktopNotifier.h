// DesktopNotifier: shows a message on the desktop while the game runs. Calls
// come from the frame loop and return at once; an implementation that talks to
// a slow service does so on its own thread.
#pragma once

#include <cstdint>

#include "platform/notifications/Notification.h"

namespace platform::notifications {

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;

    // Shows the message, replacing one shown before under the same id.
    virtual void Show(std::int32_t id, const Notification& notification, int importance) = 0;
    // Takes the message off the desktop, if it is still shown.
    virtual void Close(std::int32_t id) = 0;
    // False once it is known that no desktop service answers.
    virtual bool Available() const = 0;
};

}  // namespace platform::notifications
