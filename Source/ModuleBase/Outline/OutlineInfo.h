#pragma once

#include "Platform/Core/Reflection.h"

// Where and how an element stands in the outline.
struct FOutlineInfoElement {
    // The folder that holds it; empty for the top level.
    QString OwnGUID;
    QString GUID;
    QString Text;
    bool bHide = false;
    bool bFreeze = false;
    int TSID = 0;
    // Its place among the folder's children.
    int InitIndex = 0;
};
BOOST_DESCRIBE_STRUCT(FOutlineInfoElement, (), (OwnGUID, GUID, Text, bHide, bFreeze, TSID, InitIndex))

// The same for a folder.
struct FOutlineInfoFolder {
    QString OwnGUID;
    QString GUID;
    QString Text;
    bool bFold = false;
    int InitIndex = 0;
};
BOOST_DESCRIBE_STRUCT(FOutlineInfoFolder, (), (OwnGUID, GUID, Text, bFold, InitIndex))
