// The encoders against byte vectors worked out by hand from the telegram layouts: an RK512
// header, the AS512 job block, DLE doubling and the block check character.
#include "As512Auftrag.h"
#include "Prozedur3964R.h"
#include "Rk512Telegramm.h"

#include <gtest/gtest.h>

using namespace maschinensimulator;

namespace {

Bytes NcTelegramm(const CAs512Auftrag& a)
{
    CRk512Telegramm t;
    t.m_nDb = DB_NC;
    t.m_nDw = DW_NC;
    t.m_nKmByte = KM_NC_BYTE;
    t.m_nKmBit = KM_NC_BIT;
    t.m_abDaten = a.Kodiere();
    return t.Kodiere();
}

Bytes MitRahmen(const Bytes& b)
{
    return C3964R::Rahmen(b);
}

struct SFall {
    const char* name;
    Bytes ist;
    Bytes soll;
};

} // namespace

TEST(Kodierung, ByteVectorsWorkedOutByHand)
{
    CAs512Auftrag anwahl;
    anwahl.m_strName = "CNANW ";
    anwahl.m_abDaten = {0x00, 0x04};

    CAs512Auftrag quittung;
    quittung.m_strName = "QNANW ";

    CAs512Auftrag fragment;
    fragment.m_strName = "RNMPF ";
    fragment.m_bEnde = true;
    fragment.m_abDaten = {'N', '1', 0x0A};

    CAs512Auftrag fehler;
    fehler.m_strName = "CNANWF";
    fehler.m_nFehler = 3104;

    CRk512Telegramm plc;
    plc.m_nDb = DB_PLC;
    plc.m_abDaten = {0x10, 0x03};

    const SFall faelle[] = {
        // Select of program 4: header with word count 7, job block of 14 bytes, 24 in all;
        // no DLE inside, BCC = XOR of the 24 bytes, DLE and ETX.
        {"select telegram", MitRahmen(NcTelegramm(anwahl)),
         {0x00, 0x00, 0x41, 0x44, 0x04, 0x05, 0x00, 0x07, 0x06, 0x05,
          0x00, 0x0C, 'C', 'N', 'A', 'N', 'W', ' ', ' ', ' ', 0x00, 0x00, 0x00, 0x04,
          0x10, 0x03, 0x6E}},
        // The NC's answer: length 10, word count 6.
        {"select answer", MitRahmen(NcTelegramm(quittung)),
         {0x00, 0x00, 0x41, 0x44, 0x04, 0x05, 0x00, 0x06, 0x06, 0x05,
          0x00, 0x0A, 'Q', 'N', 'A', 'N', 'W', ' ', ' ', ' ', 0x00, 0x00, 0x10, 0x03, 0x7F}},
        // Data 10 03 look like an end sequence: the 0x10 goes twice and both copies count in
        // the BCC (00^00^41^44^64^00^00^01^FF^FF^10^10^03^10^03 = 70).
        {"data with DLE", MitRahmen(plc.Kodiere()),
         {0x00, 0x00, 0x41, 0x44, 0x64, 0x00, 0x00, 0x01, 0xFF, 0xFF,
          0x10, 0x10, 0x03, 0x10, 0x03, 0x70}},
        // 01^10^10^02^10^03 = 10: a BCC equal to DLE is sent once.
        {"BCC equal to DLE", C3964R::Rahmen(Bytes{0x01, 0x10, 0x02}), {0x01, 0x10, 0x10, 0x02, 0x10, 0x03, 0x10}},
        {"reaction", C3964R::Rahmen(Bytes{0, 0, 0, 0}), {0x00, 0x00, 0x00, 0x00, 0x10, 0x03, 0x13}},
        // Three data bytes: length 13, one pad byte 0xEE not counted, 'E' in byte 8.
        {"odd fragment", fragment.Kodiere(),
         {0x00, 0x0D, 'R', 'N', 'M', 'P', 'F', ' ', 'E', ' ', 0x00, 0x00, 'N', '1', 0x0A, 0xEE}},
        // 3104 = 0x0C20 big-endian in bytes 10-11.
        {"error job", fehler.Kodiere(), {0x00, 0x0A, 'C', 'N', 'A', 'N', 'W', 'F', ' ', ' ', 0x0C, 0x20}},
        // A length field of 600 that the data do not back.
        {"forced length", quittung.Kodiere(600), {0x02, 0x58, 'Q', 'N', 'A', 'N', 'W', ' ', ' ', ' ', 0x00, 0x00}},
        {"word count off by one", plc.Kodiere(+1), {0x00, 0x00, 0x41, 0x44, 0x64, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0x10, 0x03}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.ist, f.soll) << f.name;
}

TEST(Kodierung, As512DecodingRefusesLengthsTheBytesDoNotBack)
{
    struct SDek {
        const char* name;
        Bytes block;
        bool ok;
        std::size_t nDaten;
    };
    const SDek faelle[] = {
        {"padded odd data", {0x00, 0x0D, 'R', 'N', 'M', 'P', 'F', ' ', 'E', ' ', 0, 0, 'a', 'b', 'c', 0xEE}, true, 3},
        {"no data", {0x00, 0x0A, 'P', 'T', 'D', 'I', 'R', ' ', ' ', ' ', 0, 0}, true, 0},
        {"length beyond data", {0x01, 0xF4, 'R', 'N', 'M', 'P', 'F', ' ', ' ', ' ', 0, 0, 'a', 'b'}, false, 0},
        {"length below header", {0x00, 0x09, 'R', 'N', 'M', 'P', 'F', ' ', ' ', ' ', 0, 0}, false, 0},
        {"two bytes unaccounted", {0x00, 0x0A, 'R', 'N', 'M', 'P', 'F', ' ', ' ', ' ', 0, 0, 'a', 'b'}, false, 0},
        {"short block", {0x00, 0x0A, 'R', 'N'}, false, 0},
    };
    for (const auto& f : faelle) {
        const auto a = CAs512Auftrag::Dekodiere(f.block);
        ASSERT_EQ(a.has_value(), f.ok) << f.name;
        if (a) {
            EXPECT_EQ(a->m_abDaten.size(), f.nDaten) << f.name;
        }
    }
}

TEST(Kodierung, Rk512HeaderChecksOfTheCommunicationProcessor)
{
    auto telegramm = [](std::uint8_t db, std::uint8_t dw, std::uint8_t km, std::uint8_t bit, std::size_t n) {
        Bytes t{0x00, 0x00, 'A', 'D', db, dw, 0x00, static_cast<std::uint8_t>(n / 2), km, bit};
        t.resize(10 + n, 0x00);
        return t;
    };
    struct SKopf {
        const char* name;
        Bytes t;
        std::uint8_t fehler;
    };
    Bytes langeFalsch = telegramm(DB_PLC, 0, 0xFF, 0xFF, 20);
    langeFalsch.push_back(0);
    langeFalsch.push_back(0);
    Bytes folge = telegramm(DB_PLC, 0, 0xFF, 0xFF, 20);
    folge[0] = 0xFF;
    Bytes befehl = telegramm(DB_PLC, 0, 0xFF, 0xFF, 20);
    befehl[2] = 'E';
    const SKopf faelle[] = {
        {"PLC outputs", telegramm(DB_PLC, 0, 0xFF, 0xFF, 20), RK_OK},
        {"NC job", telegramm(DB_NC, DW_NC, 6, 5, 14), RK_OK},
        {"NC job with flag 6/4", telegramm(DB_NC, DW_NC, 6, 4, 14), RK_TELEGRAMMSEQUENZ},
        {"NC job to DW 6", telegramm(DB_NC, 6, 6, 5, 14), RK_KOPF_UNZULAESSIG},
        {"unknown DB", telegramm(7, 0, 0xFF, 0xFF, 20), RK_KOPF_UNZULAESSIG},
        {"PLC data beyond the output area", telegramm(DB_PLC, 120, 0xFF, 0xFF, 20), RK_KOPF_UNZULAESSIG},
        {"more data than announced", langeFalsch, RK_TELEGRAMMLAENGE},
        {"follow telegram", folge, RK_TELEGRAMMSEQUENZ},
        {"command not A", befehl, RK_KOPF_UNZULAESSIG},
    };
    for (const auto& f : faelle) {
        CRk512Telegramm t;
        EXPECT_EQ(t.Dekodiere(f.t), f.fehler) << f.name;
    }
}
