#pragma once

#include "Platform/Core/Reflection.h"

// One upload of panorama files under a signed policy of the object store, and what came of it.
struct FPhotoUploadPanoramaList {
    QString Sign_AccessID;
    QString Sign_Policy;
    QString Sign_Signature;
    QString Sign_Host;
    std::vector<QString> UploadNameList;
    QString LocalBasePath;
    QString FileType;
    QString PanID;
    // -1 for none.
    int CutID = -1;
    bool bUploadRes = false;
    QString UploadMessage;
};
BOOST_DESCRIBE_STRUCT(FPhotoUploadPanoramaList, (),
                      (Sign_AccessID, Sign_Policy, Sign_Signature, Sign_Host, UploadNameList, LocalBasePath, FileType,
                       PanID, CutID, bUploadRes, UploadMessage))
