#pragma once

#include "Platform/Core/Reflection.h"

// One remembered user.
struct FSettingLoginUser {
    bool bAutoLogin = false;
    bool bSetPassword = false;
    // "yyyyMMdd-HHmmss"
    QString SaveTime;
    QString User;
    // The enciphered password; empty when it is not remembered.
    QString PassCache;
};
BOOST_DESCRIBE_STRUCT(FSettingLoginUser, (), (bAutoLogin, bSetPassword, SaveTime, User, PassCache))

// The file of saved logins.
struct FSettingLogin {
    QString LastUser;
    std::vector<FSettingLoginUser> UserList;
};
BOOST_DESCRIBE_STRUCT(FSettingLogin, (), (LastUser, UserList))

// The "Custom" section of the user configuration.
struct FSettingCustom {
    // The order of the user centre's lists: 0 and 1 by last change, 2 and 3 by creation (each newest first, then
    // oldest first), 4 and 5 by name (rising, then falling).
    int CenterSortType = 3;
};
BOOST_DESCRIBE_STRUCT(FSettingCustom, (), (CenterSortType))
