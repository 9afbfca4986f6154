#pragma once

#include <boost/describe.hpp>

#include <cstdint>

// The vocabulary of the interface. Layouts are found by the names of the page and popup entries.

BOOST_DEFINE_ENUM_CLASS(EViewPageType, No, User, Outline, Library, Render, Setting, Photo, Video, SceneProperty,
                        BaseElement, HomeBrush, HomeProperty, ColorPanel, Material, Custom, Share)

BOOST_DEFINE_ENUM_CLASS(EViewPopupType, No, Confirm, GizmoLock, CameraInfo, RoamSpeed, RoamType, MenuList,
                        UserSearchDir, LibraryFilterFlag, LibraryFavoriteWork, LibraryInfo, HomeSpeed, HomeLayer,
                        HomeShow, SolutionSave, MaterialInfo, Progress, ShareConfirm)

BOOST_DEFINE_ENUM_CLASS(EViewMenuListType, None, Outline, UserMenu, UserSolutionContent, UserMaterialContent,
                        UserHistoryContent, LibrarySortType, LibraryFavorite, LibraryPrivate, SceneMaterial, Photo,
                        Custom, Share, LibraryColorFilter, MainFile, MainPut)

BOOST_DEFINE_ENUM_CLASS(EViewConfirmType, Rename, NewDir, UserNewFile, UserDeleteDir, UserDeleteContent,
                        UserFilePasteTwo, SolutionNoSave, PhotoScreenshotOK, PhotoPanoramaOK, PhotoPanoramaError,
                        LoadUserConfigError, UseSolutionCache, LoadSolutionError, CloseGame, VersionError,
                        SetupDownloadError, NoSelectPhoto, LineFixedValue, ShareRemark)

// The buttons of a confirm dialog, and its answer: No when it was closed without one.
BOOST_DEFINE_ENUM_CLASS(EViewConfirmButtonType, No, Ok, SaveCancel, CopyURL, ShowPanorama, Cancel, Skip, NewSolution,
                        Logout, OpenFolder, CloseGame, OpenSolutionCache)

// What the body of a confirm dialog is.
BOOST_DEFINE_ENUM_CLASS(EViewConfirmTextType, Text, Input, MultiInput, Number)

// A waft message is a toast.
BOOST_DEFINE_ENUM_CLASS(EWaftMessageType, Test, NetError, LoginUserNull, LoginPasswordNull, InputNull,
                        SolutionLogoError, SolutionNoChange, SolutionSaveError, SolutionSaveOK, SolutionSaveAsOK,
                        EqualName, SetupDownload, SetupReady, SetupError, IPError, CopyOK, NoSelectPanorama,
                        PhotoHaveNullName, CollectSucceed, CollectFail, UnknownError, CustomFailUse, ShareCodeError,
                        SelfAccountTip, SolutionCacheDamaged, SolutionNotOwned, CopyLocalOnly, SolutionNameNull)

BOOST_DEFINE_ENUM_CLASS(EWaftMessageLevelType, Default, Warning, Error)

BOOST_DEFINE_ENUM_CLASS(EViewStyleStateType, No, Normal, NormalHover, SelectHover, Select)

constexpr EViewStyleStateType GetStyleState(bool bHovered, bool bSelected)
{
    using enum EViewStyleStateType;
    if (bHovered)
        return bSelected ? SelectHover : NormalHover;
    return bSelected ? Select : Normal;
}

// The popup layers of the main view, back to front.
BOOST_DEFINE_ENUM_CLASS(EViewPopupShowType, Point, Tip, Modal)

// What lies behind a modal popup: an unseen cover, or one that dims the window.
BOOST_DEFINE_ENUM_CLASS(EViewPopupCoverType, No, Transparency)

// Where a floating page is first shown.
BOOST_DEFINE_ENUM_CLASS(EViewShowType, Center, Border, MousePoint, LeftTopIncreasing)

// The corner by which a popup or floating page is placed.
BOOST_DEFINE_ENUM_CLASS(EViewShowDirType, LeftTop, LeftBottom, RightTop, RightBottom)

// The resize grips of a floating panel.
BOOST_DEFINE_ENUM_CLASS(EViewFloatingPanelSizeType, Top, Right, Bottom, Left, TopLeft, TopRight, BottomLeft,
                        BottomRight)

BOOST_DEFINE_ENUM_CLASS(EViewSearchBoxCommitType, Button, LostFocus, DelayCall)

BOOST_DEFINE_ENUM_CLASS(EBaseElementGroupType, Geometry, Light, Anchor)

BOOST_DEFINE_FIXED_ENUM_CLASS(ECADToolbarOperaType, std::uint8_t, Detail, Delete, Copy, Mirror, Inverse, AllowAdsorb)
