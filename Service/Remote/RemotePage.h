#pragma once

#include <string>

// The page in which a browser watches the viewport, and the script and style sheet that it loads. It takes the
// signalling address from its query: "ss" behind "/2/", "server" behind "/".
namespace RemotePage {

struct FReply {
    int Status = 0;
    std::string Body;
    const char* MediaType = "";
};

// For a GET of that address, query included.
FReply Answer(const std::string& Target);

// The page runs its own script alone, and speaks to a signalling server that its address names.
inline constexpr const char* SecurityPolicy = "default-src 'self'; connect-src ws: wss:; media-src 'self' blob:; "
                                              "img-src 'self' data:; object-src 'none'; frame-ancestors 'none'";

} // namespace RemotePage
