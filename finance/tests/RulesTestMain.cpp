#include <QCoreApplication>

#include <gtest/gtest.h>

// The store context announces its changes on the event loop.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
