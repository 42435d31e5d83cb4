// One desktop notification through the freedesktop notification service on the session bus.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace runner {

struct DesktopNotification {
    std::string title, body, icon, desktopEntry;
    std::string actionLabel;  // the one action, "Open"; empty: no action
};

class NotificationService {
public:
    // Connects to the session bus and finds the notification service there; on failure returns
    // nothing and sets why to one line.
    static std::optional<NotificationService> connect(std::string& why);
    NotificationService(NotificationService&&) noexcept;
    NotificationService& operator=(NotificationService&&) noexcept;
    ~NotificationService();

    // Sends the notification; on failure returns false and sets why to one line.
    bool send(const DesktopNotification& n, std::string& why);
    // Waits up to seconds for the person to choose the action (true) or to dismiss the
    // notification, or for the service to drop it (false).
    bool waitForAction(int seconds);

private:
    struct Bus;
    explicit NotificationService(std::unique_ptr<Bus> bus);
    std::unique_ptr<Bus> bus_;
};

}  // namespace runner
