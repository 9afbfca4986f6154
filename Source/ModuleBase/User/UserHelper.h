#pragma once

#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Net/NetResponse.h"

#include <QDateTime>

// Who is signed in, and the heartbeat that keeps the sign-in alive. It lives for the whole run.
class UserHelper : public Global<UserHelper>, public Trackable {
public:
    UserHelper() { SetGlobal(this); }
    ~UserHelper() { SetGlobal(nullptr); }

    // Each returns the request's completion, which the caller must bind. In share mode, or when there is nothing to
    // do, nothing is sent and the returned delegate never runs.
    NetCallback& Login(const QString& Name, const QString& Password);
    NetCallback& Logout();

    // Sends a heartbeat every minute until the level ends. Returns the delegate that runs when the server ends the
    // sign-in.
    Delegate<void()>& StartUserHeart();

    bool IsSignedIn() const { return bSignedIn; }

    QString UserId;
    QString UserName;
    QString UserLogo;
    QString UserPhone;
    QDateTime ExpiryDate;
    QString ShopId;
    QString ShopName;
    QString ShopLogo;
    int SelfAccount = 0;

    // Why the server ended the sign-in. The login view shows it once, and empties it.
    QString ForcedSignOutMessage;

    // The application only shows a shared solution, and nobody signs in.
    bool bShareMode = false;

private:
    void LoginCallback(NetResponse& Reply);
    void LogoutCallback(NetResponse& Reply);
    void Heart();
    void HeartCallback(NetResponse& Reply);
    void SignOutLocally();

    Delegate<void()> OnForcedSignOut;
    bool bSignedIn = false;
    FDelayCallHandle HeartHandle;
};
