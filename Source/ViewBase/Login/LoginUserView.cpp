#include "ViewBase/Login/LoginUserView.h"

#include "Platform/UI/Layout.h"
#include "ViewBase/Widget/Controls.h"

ULoginUserView::ULoginUserView(const QString& Name)
    : BTNUser(Controls::TabButton(Name)),
      BTNDelete(Controls::IconButton("trash", {"Login", "RemoveUser", "从列表中移除"}))
{
    BTNUser->HorizontalAlignment = Qt::AlignLeft;
    BTNUser->SetLockSize({0, Style::Size("RowHeight")});
    Row{Fill{BTNUser}, BTNDelete}.Spacing(Style::Grid(0.25)).AttachTo(this);
}
