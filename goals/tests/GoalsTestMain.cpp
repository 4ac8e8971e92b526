#include <QGuiApplication>

#include <gtest/gtest.h>

// The context announces changes on the event loop, and the view models use
// fonts and colours, so the tests run inside an application object.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
