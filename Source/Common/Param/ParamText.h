#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Math.h"

#include <QString>

// The stored text form of each kind of parameter value. Reading never fails: what is missing becomes 0, alpha 1.
namespace ParamText {

QString Write(bool bValue);
QString Write(float Value);
QString Write(const FVector2D& Value);
QString Write(const FVector& Value);
QString Write(const FLinearColor& Value);
QString Write(const QString& Value);

void Read(const QString& Text, bool& bOutValue);
void Read(const QString& Text, float& OutValue);
void Read(const QString& Text, FVector2D& OutValue);
void Read(const QString& Text, FVector& OutValue);
void Read(const QString& Text, FLinearColor& OutValue);
void Read(const QString& Text, QString& OutValue);

} // namespace ParamText
