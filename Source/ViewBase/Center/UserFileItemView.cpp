#include "ViewBase/Center/UserFileItemView.h"

#include "Module/Solution/SolutionModule.h"
#include "ModuleBase/Center/CenterRecords.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Widget/Controls.h"

#include <QFileInfo>

namespace {

constexpr int LogoHeight = 128;

// Logos are kept below the resource folder under the name that the server gave them.
QString GetLogoFolder()
{
    return Paths::Combine(SaveHelper::Get()->GetFilePath(EFileKind::ResourceFolder), "Logo/");
}

QString GetLocalLogo(const QString& Logo)
{
    return GetLogoFolder() + QFileInfo(Logo).fileName();
}

} // namespace

UUserFileItemView::UUserFileItemView()
    : IMGLogo(new UImage),
      TBKName(new UTextBlock({}, EFontSize::Body, "TextStrong")),
      TBKDate(new UTextBlock({}, EFontSize::Small, "TextMuted")),
      BTNWork(Controls::PrimaryButton(FText{"UserView", "Work", "打开"}))
{
    IMGLogo->SetFit(EImageFit::Cover);
    IMGLogo->setFixedHeight(LogoHeight);
    IMGLogo->SetBrush(FBrush::Themed("Field", "Clear", "Radius"));
    BTNWork->setObjectName("Work");
    BTNWork->OnClick(this, [this] { _Work(); });
    SetContent(Column{IMGLogo, TBKName, Row{Fill{TBKDate}, BTNWork}}.Padding(Style::Grid()).Spacing(Style::Grid(0.5)));
}

void UUserFileItemView::NativeOnListItemObjectSet(const FListItem& NewItem)
{
    UBaseItemView::NativeOnListItemObjectSet(NewItem);
    const std::shared_ptr<UCenterFile> File = GetListItem<UCenterFile>();
    if (!File)
        return;
    setObjectName("File:" + File->Name);
    TBKName->SetText(File->Name);
    TBKDate->SetText(File->UpdateDate.isValid() ? File->UpdateDate.toString("yyyy-MM-dd HH:mm") : QString());
    _ShowLogo(*File);
}

void UUserFileItemView::_ShowLogo(const UCenterFile& File)
{
    IMGLogo->SetPicture({});
    if (File.Logo.isEmpty())
        return;
    const QString Local = GetLocalLogo(File.Logo);
    if (QFileInfo::exists(Local)) {
        IMGLogo->SetPicture(QImage(Local));
        return;
    }
    const std::shared_ptr<UCenterFile> Wanted = GetListItem<UCenterFile>();
    NetHelper::Get()
        ->NewDownload(File.Logo, GetLogoFolder())
        ->OnComplete.Add(this, [this, Wanted, Local](NetResponse& Reply) {
            if (Reply.bSuccess && GetListItem<UCenterFile>() == Wanted)
                IMGLogo->SetPicture(QImage(Local));
        });
}

// Opening another solution asks first when the open one has unsaved changes.
void UUserFileItemView::_Work() const
{
    if (const std::shared_ptr<UCenterFile> File = GetListItem<UCenterFile>())
        USolutionModule::Get()->CheckSaveNext(std::make_shared<SolutionNextData>(
            SolutionNextData{.Type = ESolutionNextType::OpenFile, .FileId = File->ID}));
}
