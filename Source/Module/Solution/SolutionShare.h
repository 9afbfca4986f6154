#pragma once

#include "Platform/Core/Json.h"
#include "Platform/Core/Object.h"

#include <QDateTime>

#include <memory>

class UTexture2D;

// A share of a solution that was opened on this machine, as the shares page lists it.
class USolutionShareObject : public UObject {
public:
    // False without a key, and then nothing is taken.
    bool FromJson(const Json& Object);
    Json ToJson() const;

    // The record's own key, unique on this machine.
    QString Guid;
    QString ShareCode;
    QString FileId;
    QString Logo;
    // The user's own remark.
    QString Note;
    // Local times.
    QDateTime AddTime;
    QDateTime OpenTime;
    // The logo's picture once a tile has loaded it.
    std::shared_ptr<UTexture2D> LogoTexture;
};
