#pragma once

// The folders that stand for the two roots of a content path, "/Game/" and "/Engine/".
struct ContentRoots {
    const char* Game;
    const char* Engine;
};

// Where content lies before it is packed, and where its packs lie on the content server and in the cache.
inline constexpr ContentRoots SourceContentRoots{"ue_resource/Content", "Content"};
inline constexpr ContentRoots PakContentRoots{"Paks/paks_cooked2/ue_resource/Content",
                                              "Paks/paks_cooked2/Engine/Content"};
