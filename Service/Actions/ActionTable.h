#pragma once

#include "Service/Database/Database.h"

class ActionCall;

enum class EActionCallers { Anyone, SignedIn };

struct FAction {
    void (*Run)(ActionCall&);
    EDatabaseAccess Access;
    EActionCallers Callers = EActionCallers::SignedIn;
    std::size_t MaxBodyBytes = 256 << 10;
    std::string_view Method = "POST";
};

// By the path of its address, without the leading "/". Null when there is none.
const FAction* FindAction(std::string_view Path);
