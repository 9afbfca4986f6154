#include "Platform/UI/Style.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Strings.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QRegularExpression>
#include <QTranslator>

#include <map>

namespace {

struct NamedValue {
    QString Text;
    FLinearColor Color;
    int Size = 0;
};

struct StyleSheet {
    std::map<std::string, NamedValue, std::less<>> Values;
    QString Rules;
};

StyleSheet ReadStyleSheet()
{
    const QString Path = Paths::Combine(Paths::ShippedDir(), "Content/Style/Style.qss");
    StyleSheet Sheet{.Rules = Files::ReadText(Path).value_or(QString())};
    const QRegularExpression Definition(R"(^@(\w+): *([^;]+);)", QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& Match : Definition.globalMatch(Sheet.Rules)) {
        const QString Text = Match.captured(2);
        Sheet.Values[Match.captured(1).toStdString()] = {Text, FLinearColor::FromQColor(QColor::fromString(Text)),
                                                         Strings::LeadingInteger(Text)};
    }
    Sheet.Rules.remove(Definition);
    // Backwards, so that a name is replaced before any name that it begins with.
    for (auto Each = Sheet.Values.rbegin(); Each != Sheet.Values.rend(); ++Each)
        Sheet.Rules.replace(u'@' + QString::fromStdString(Each->first), Each->second.Text);
    return Sheet;
}

const StyleSheet& GetStyleSheet()
{
    static const StyleSheet Sheet = ReadStyleSheet();
    return Sheet;
}

const NamedValue& Find(std::string_view Name)
{
    const auto& Values = GetStyleSheet().Values;
    if (const auto Found = Values.find(Name); Found != Values.end())
        return Found->second;
    qWarning() << "The style sheet has no value named" << QUtf8StringView(Name);
    static const NamedValue Missing{.Color = {1, 0, 1, 1}};
    return Missing;
}

QPalette MakePalette()
{
    using enum QPalette::ColorRole;
    constexpr std::pair<QPalette::ColorRole, std::string_view> Roles[] = {
        {Window, "Panel"},     {WindowText, "Text"},           {Base, "Field"},         {AlternateBase, "Panel"},
        {Text, "Text"},        {PlaceholderText, "TextFaint"}, {Button, "Control"},     {ButtonText, "Text"},
        {Highlight, "Accent"}, {HighlightedText, "OnAccent"},  {ToolTipBase, "Raised"}, {ToolTipText, "Text"},
        {Link, "Accent"}};
    QPalette Palette(Style::Color("Control").ToQColor(), Style::Color("Panel").ToQColor());
    for (const auto& [Role, Name] : Roles)
        Palette.setColor(Role, Style::Color(Name).ToQColor());
    for (const QPalette::ColorRole Role : {WindowText, Text, ButtonText})
        Palette.setColor(QPalette::Disabled, Role, Style::Color("TextFaint").ToQColor());
    return Palette;
}

void InstallChineseTexts()
{
    auto* Translator = new QTranslator(qApp);
    if (Translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(Translator);
}

} // namespace

void Style::Apply()
{
    if (!qApp->styleSheet().isEmpty())
        return;
    QApplication::setStyle("Fusion");
    QApplication::setPalette(MakePalette());
    QApplication::setFont(Font());
    qApp->setStyleSheet(GetStyleSheet().Rules);
    InstallChineseTexts();
}

FLinearColor Style::Color(std::string_view Name)
{
    return Find(Name).Color;
}

int Style::Size(std::string_view Name)
{
    return Find(Name).Size;
}

QFont Style::Font(EFontSize FontSize)
{
    constexpr std::string_view Names[] = {"FontSmall", "FontBody", "FontTitle"};
    QFont Result(Find("FontFamily").Text);
    Result.setPixelSize(Size(Names[static_cast<int>(FontSize)]));
    return Result;
}

int Style::Grid(double Steps)
{
    return qRound(Steps * Size("Grid"));
}
