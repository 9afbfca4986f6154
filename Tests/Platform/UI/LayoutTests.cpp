#include "Platform/UI/Layout.h"
#include "Tests/Support/CaughtMessages.h"

#include <QGridLayout>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every widget that the layout tree of Host holds, nested layouts included, as often as it stands there.
QList<QWidget*> WidgetsIn(QLayout* Layout)
{
    QList<QWidget*> Found;
    for (int Index = 0; Layout && Index < Layout->count(); ++Index) {
        QLayoutItem* Item = Layout->itemAt(Index);
        if (Item->widget())
            Found << Item->widget();
        else if (Item->layout())
            Found << WidgetsIn(Item->layout());
    }
    return Found;
}

TEST(LayoutBuilder, EveryItemEndsUpAttachedOnceInTheWidgetItWasWrittenFor)
{
    struct FCase {
        const char* Name;
        // Builds the content of the host from the labels it is given, and attaches it.
        std::function<void(QWidget& Host, const QList<QWidget*>& Labels)> Build;
        // Labels that lie inside a widget of their own that ToWidget made, rather than in the host.
        int Wrapped = 0;
    };
    const FCase Cases[] = {
        {"nested rows and columns",
         [](QWidget& Host, const QList<QWidget*>& L) {
             Column{Row{L[0], Stretch{}, L[1]}, Fill{L[2]}, Space(4), Row{Column{L[3]}}}.Padding(2).AttachTo(&Host);
         }},
        {"aligned and weighted items",
         [](QWidget& Host, const QList<QWidget*>& L) {
             Row{Align{Qt::AlignTop, L[0]}, Fill{Column{L[1], L[2]}, 2}, Align{Qt::AlignRight, Row{L[3]}}}.AttachTo(
                 &Host);
         }},
        {"a single aligned group",
         [](QWidget& Host, const QList<QWidget*>& L) {
             Align{Qt::AlignCenter, Column{L[0], L[1], L[2], L[3]}}.AttachTo(&Host);
         }},
        {"a stack",
         [](QWidget& Host, const QList<QWidget*>& L) {
             Stack{L[0], Row{L[1], L[2]}, L[3]}.AttachTo(&Host);
         }},
        {"a group made a widget of its own and placed",
         [](QWidget& Host, const QList<QWidget*>& L) {
             UWidget* Group = Row{L[2], L[3]}.ToWidget();
             Column{L[0], L[1], Group}.AttachTo(&Host);
         },
         2},
        {"a null widget left out",
         [](QWidget& Host, const QList<QWidget*>& L) {
             Column{L[0], nullptr, Row{L[1], nullptr, L[2]}, L[3]}.AttachTo(&Host);
         }},
    };
    for (const FCase& Case : Cases) {
        const LayoutWarnings Warnings;
        QWidget Host;
        QList<QWidget*> Labels;
        for (int Index = 0; Index < 4; ++Index)
            Labels << new QLabel(QString::number(Index));
        Case.Build(Host, Labels);

        EXPECT_TRUE(Warnings.Said().isEmpty()) << Case.Name << ": " << Warnings.Said().join("; ").toStdString();
        QList<QWidget*> Found = WidgetsIn(Host.layout());
        for (QWidget* Child : Host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!Labels.contains(Child))
                Found << WidgetsIn(Child->layout());
        for (QWidget* Label : Labels) {
            EXPECT_EQ(Found.count(Label), 1) << Case.Name << ": label " << Labels.indexOf(Label);
            const bool bWrapped = Labels.indexOf(Label) >= Labels.size() - Case.Wrapped;
            EXPECT_EQ(bWrapped ? Label->parentWidget()->parentWidget() : Label->parentWidget(), &Host) << Case.Name;
        }
    }
}

// Nothing in the builder or in Qt refuses an item written twice, so the checks above are what keeps the rule: a group
// in two places draws a warning, and a widget in two groups stands in both, where the walk finds it twice.
TEST(LayoutBuilder, AnItemAttachedTwiceIsNoticed)
{
    const LayoutWarnings Warnings;
    QWidget Host, Other;
    auto *Shared = new QLabel("a"), *Beside = new QLabel("b");
    const Row Twice{Beside};
    Twice.AttachTo(&Host);
    Column{Twice}.AttachTo(&Other);
    EXPECT_FALSE(Warnings.Said().isEmpty());

    QWidget Third;
    Column{Row{Shared}, Row{Shared}}.AttachTo(&Third);
    EXPECT_EQ(WidgetsIn(Third.layout()).count(Shared), 2);
}

} // namespace
