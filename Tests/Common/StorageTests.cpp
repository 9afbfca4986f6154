#include "Common/Storage/CipherUnit.h"
#include "Common/Storage/StorageUnit.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Tests/Support/Printers.h"

#include <QProcess>
#include <QtEndian>

namespace {

QString FilePath()
{
    return Paths::ProjectDir() + "/Stored";
}

QByteArray WithPrefix(QByteArray Packed, qint32 Length)
{
    qToLittleEndian(Length, Packed.data());
    return Packed;
}

TEST(CipherUnit, AgreesWithOpenSslOnZeroFilledKeyAndText)
{
    const QByteArray Key = "A-KEY-OF-TWENTY-EIGHT-BYTES!", Text = "seventeen bytes..";
    QProcess OpenSsl;
    OpenSsl.start("openssl", {"enc", "-aes-256-ecb", "-nopad", "-K", Key.leftJustified(32, '\0').toHex()});
    OpenSsl.write(Text.leftJustified(32, '\0'));
    OpenSsl.closeWriteChannel();
    ASSERT_TRUE(OpenSsl.waitForFinished());
    EXPECT_EQ(CipherUnit::EncryptToHex(Text, Key), QString(OpenSsl.readAllStandardOutput().toHex().toUpper()));
}

TEST(CipherUnit, HexFormComesBack)
{
    const QString Key(40, 'K');
    for (const QString Text : {"", "exactly 16 bytes", "客厅 and a longer text"})
        EXPECT_EQ(CipherUnit::DecryptFromHex(CipherUnit::EncryptToHex(Text, Key).toLower(), Key.left(32)), Text);
    EXPECT_EQ(CipherUnit::EncryptToHex("exactly 16 bytes", Key).size(), 32);
    EXPECT_EQ(CipherUnit::EncryptToHex("Az", ""), "417A");
    EXPECT_EQ(CipherUnit::DecryptFromHex("417", ""), "");
}

TEST(StorageUnit, TextSurvivesEveryFormOfFile)
{
    const QString Text = QString("客厅 secret ").repeated(9000);
    for (const bool bEncrypt : {false, true})
        for (const bool bCompress : {false, true}) {
            QString Read;
            ASSERT_TRUE(StorageUnit::SaveFile(FilePath(), Text, bEncrypt, bCompress));
            ASSERT_TRUE(StorageUnit::LoadFile(FilePath(), Read, bEncrypt, bCompress));
            EXPECT_TRUE(Read == Text);
        }
}

TEST(StorageUnit, FileIsEncipheredUnderTheKeySettingAndThenCompressed)
{
    const QByteArray Key = "0123456789ABCDEF0123456789ABCDEF";
    Files::Write(Paths::ProjectDir() + "/Config/Keys/StorageKey", Key);
    StorageUnit::SaveFile(FilePath(), "login", true, true);
    const QByteArray File = Files::Read(FilePath()).value();
    EXPECT_EQ(qFromLittleEndian<qint32>(File.data()), 16);
    EXPECT_EQ(qUncompress(WithPrefix(File, qToBigEndian(16))), CipherUnit::AES256("login", Key, true));
}

TEST(StorageUnit, NothingIsStoredWithoutAKey)
{
    Files::Write(Paths::ProjectDir() + "/Config/Keys/StorageKey", "");
    EXPECT_FALSE(StorageUnit::SaveFile(FilePath(), "login", true, true));
    EXPECT_FALSE(QFile::exists(FilePath()));
}

TEST(StorageUnit, DamagedFilesAreRefused)
{
    StorageUnit::SaveFile(FilePath(), "login", true, true);
    const QByteArray Good = Files::Read(FilePath()).value();
    for (const QByteArray& Damaged :
         {QByteArray(), Good.left(3), Good.chopped(1), WithPrefix(Good, 0), WithPrefix(Good, -1), WithPrefix(Good, 15),
          WithPrefix(Good, INT32_MAX), Good.left(4) + "no stream"}) {
        QString Text = "kept";
        Files::Write(FilePath(), Damaged);
        EXPECT_FALSE(StorageUnit::LoadFile(FilePath(), Text, true, true));
        EXPECT_EQ(Text, "kept");
    }
}

TEST(StorageUnit, Base64FormIsGzippedUtf8)
{
    constexpr auto Gzip = ECompressionFormat::Gzip;
    const QString Base64 = StorageUnit::CompressToBase64("客厅", Gzip);
    EXPECT_EQ(QByteArray::fromBase64(Base64.toLatin1()).left(6).toHex(), "060000001f8b");
    EXPECT_EQ(StorageUnit::UncompressFromBase64(Base64, Gzip), "客厅");
    for (const QString& Bad : {QString(), QString("AA=="), "*" + Base64, Base64.left(16)})
        EXPECT_EQ(StorageUnit::UncompressFromBase64(Bad, Gzip), "");
}

} // namespace
