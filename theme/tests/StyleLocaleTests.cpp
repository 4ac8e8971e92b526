// The style gives each control it draws the process's locale when the
// control is made, in place of Qt's search through the control's ancestors.

#include "tests/GuiTestSupport.h"

#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

const char *const kControls = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

ApplicationWindow {
    width: 900
    height: 400
    visible: true
    ColumnLayout {
        anchors.fill: parent
        Button { objectName: "Button"; text: "Save" }
        ToolButton { objectName: "ToolButton"; text: "More" }
        AbstractButton { objectName: "AbstractButton"; implicitWidth: 20; implicitHeight: 20 }
        CheckBox { objectName: "CheckBox"; text: "Done" }
        RadioButton { objectName: "RadioButton"; text: "One" }
        Switch { objectName: "Switch" }
        ItemDelegate { objectName: "ItemDelegate"; text: "Row" }
        ComboBox { objectName: "ComboBox"; model: ["a", "b"] }
        Slider { objectName: "Slider" }
        ProgressBar { objectName: "ProgressBar"; value: 0.5 }
        SpinBox { objectName: "SpinBox"; from: 0; to: 99999; value: 12345 }
        ScrollView {
            objectName: "ScrollView"
            implicitWidth: 100
            implicitHeight: 40
            Item { implicitWidth: 200; implicitHeight: 200 }
        }
        Item { objectName: "plainItem"; ControlStyle.ownLocale: true }
    }
}
)";

class StyleLocaleTest : public ::testing::Test
{
protected:
    // A process locale that differs from the test's environment, so a control
    // that took any other one shows it.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(m_before); }

    QLocale m_before;
};

} // namespace

TEST_F(StyleLocaleTest, EveryStyledControlTakesTheProcessLocaleAndFormatsWithIt)
{
    WarningCollector warnings;
    QQmlEngine engine;
    const std::unique_ptr<QQuickWindow> root =
        showQmlWindow(engine, kControls, QUrl(QStringLiteral("qrc:/style-locale-test/Controls.qml")));
    ASSERT_TRUE(root);
    QQuickWindow *window = root.get();

    for (const char *name : {"Button", "ToolButton", "AbstractButton", "CheckBox", "RadioButton", "Switch",
                             "ItemDelegate", "ComboBox", "Slider", "ProgressBar", "SpinBox", "ScrollView"}) {
        QQuickItem *control = findVisible(window->contentItem(), QString::fromLatin1(name));
        ASSERT_TRUE(control) << name;
        EXPECT_EQ(control->property("locale").value<QLocale>().name().toStdString(), "de_DE") << name;
    }

    // What a spin box shows is formatted in its locale.
    QQuickItem *spin = findVisible(window->contentItem(), QStringLiteral("SpinBox"));
    EXPECT_EQ(spin->property("displayText").toString().toStdString(), "12.345");

    // Anything but a control is left as it was, without a property by that name.
    QQuickItem *plain = findVisible(window->contentItem(), QStringLiteral("plainItem"));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->property("locale").isValid());
    EXPECT_TRUE(warnings.take().isEmpty());
}
