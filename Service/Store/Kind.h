#pragma once

#include <QtGlobal>

// What a user keeps in folders. The first five are the panels of the user centre; the values are stored.
enum class EKind { Solution = 1, Material, Image, Moulding, Template, Favorite, PrivateModel };

// The folder id that stands for the top of a kind's tree.
constexpr qint64 RootFolderOf(EKind Kind)
{
    return Kind <= EKind::Template ? static_cast<qint64>(Kind) : 0;
}
