/*
 * Checks the loading of the data tables, the name list and the player profile, and the lookups
 * made on them. Tests replace single files in their own data folder with WriteData, call
 * LoadAllData, and read the tables or the load error. DataHelper's state is static and a completed
 * load is not repeated, so a test writes its files before the first successful LoadAllData. A
 * damaged file ends the load with an error that says where the fault lies.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "progression/DataHelper.h"
#include "progression/FileTools.h"

namespace {

using DataHelperTest = ProgressionFixture;

// Works on bytes, not characters. They are read as unsigned because a plain char may be signed,
// and 0xE4 would then be negative and never match. Continuation bytes are 0x80 to 0xBF, so they
// cannot be taken for a first byte.
bool HasCjk(const std::string& s) {
    // CJK ideographs are three bytes in UTF-8 starting with 0xE4..0xE9.
    for (unsigned char c : s)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}
// Counts ASCII letters only. The bytes of a Chinese character in UTF-8 are all 0x80 or above, so
// they never match.
bool HasLatin(const std::string& s) {
    for (char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

TEST_F(DataHelperTest, ShippedTablesLoadAndHoldWhatTheGameLooksUp) {
    ASSERT_TRUE(DataHelper::LoadAllData()) << DataHelper::GetLoadError();
    EXPECT_TRUE(DataHelper::IsLoaded());

    const auto& ranks = DataHelper::RankData();
    ASSERT_GE(ranks.size(), 30u);
    for (size_t i = 0; i < ranks.size(); ++i) {
        SCOPED_TRACE("rank row " + std::to_string(i));
        EXPECT_EQ(ranks[i].rank, static_cast<int>(i) + 1) << "lookups go by row position";
        EXPECT_TRUE(HasCjk(ranks[i].name));
        EXPECT_TRUE(HasLatin(ranks[i].name_en));
        if (i > 0) {
            EXPECT_GT(ranks[i].exp, ranks[i - 1].exp);
        }
    }
    // The top rank is the last row's, which by the loop above is also the number of rows.
    EXPECT_EQ(DataHelper::GetMaxPlayerRank(), ranks.back().rank);

    const auto& bonus = DataHelper::BonusData();
    ASSERT_EQ(bonus.size(), 8u);
    for (size_t i = 0; i < bonus.size(); ++i) {
        EXPECT_EQ(bonus[i].rank, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_LT(bonus[i].bonus, bonus[i - 1].bonus) << "a better place is worth more";
        }
    }

    const auto& gyros = DataHelper::GyroData();
    ASSERT_EQ(gyros.size(), 6u);
    // Levels count from 0, while ranks and places count from 1.
    for (size_t i = 0; i < gyros.size(); ++i) EXPECT_EQ(gyros[i].level, static_cast<int>(i));

    const auto& names = DataHelper::NameArray();
    ASSERT_GE(names.size(), 60u);
    // A set drops duplicates, so equal sizes mean that no name occurs twice.
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
    int latin = 0, chinese = 0;
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        // Names are not trimmed on loading, so a stray space or line break in the shipped file
        // would end up inside a name.
        EXPECT_EQ(name.find_first_of(" \r\n"), std::string::npos) << "\"" << name << "\"";
        // The result adds 1 or 0; a name that mixes both scripts counts on both sides.
        latin += HasLatin(name);
        chinese += HasCjk(name);
    }
    EXPECT_GT(latin, 10);
    EXPECT_GT(chinese, 10);
}

TEST_F(DataHelperTest, LookupsClampAtTheTopAndGoByRowPosition) {
    // Here weight is level + 1 and charge_power is level + 10, so the value returned tells which
    // row was read.
    WriteData("gyro.csv",
              "level,weight,size_scale,speed_scale,charge_time_scale,charge_power\n"
              "0,1,1,1,1,10\n1,2,1,1,1,11\n2,3,1,1,1,12\n3,4,1,1,1,13\n4,5,1,1,1,14\n5,6,1,1,1,15\n");
    WriteData("rank.csv", "rank,name,name_en,exp\n1,青铜,Bronze,100\n2,白银,Silver,200\n3,黄金,Gold,300\n");
    ASSERT_TRUE(DataHelper::LoadAllData()) << DataHelper::GetLoadError();

    EXPECT_EQ(DataHelper::GyroData().size(), 6u);
    // Level 9 is past the last row, so the row of level 5 answers with its charge_power of 15.
    EXPECT_FLOAT_EQ(DataHelper::GetGyroEntry(9).charge_power, 15);
    // Level 2 is the row at index 2, with weight 3, but rank 2 below is the row at index 1, with
    // exp 200, because ranks start at 1.
    EXPECT_FLOAT_EQ(DataHelper::GetGyroEntry(2).weight, 3);
    EXPECT_EQ(DataHelper::GetMaxPlayerRank(), 3);
    EXPECT_EQ(DataHelper::GetPlayerRankEntry(4).name_en, "Gold");
    EXPECT_EQ(DataHelper::GetPlayerRankEntry(1).name, "青铜");
    EXPECT_EQ(DataHelper::GetPlayerRankEntry(2).exp, 200);
}

TEST_F(DataHelperTest, BonusOfEachPlaceComesFromItsRow) {
    // Columns after the two needed ones are ignored, and a row may leave them out or empty. The
    // spaces around 80 are skipped when the number is read.
    WriteData("bonus.csv", "rank,bonus,comment\n1,100,x\n2, 80 ,\n3,60\n4,45\n5,30\n6,20\n7,10\n8,5\n9,1\n");
    ASSERT_TRUE(DataHelper::LoadAllData()) << DataHelper::GetLoadError();
    const int expected[] = {100, 80, 60, 45, 30, 20, 10, 5, 1};
    for (int place = 1; place <= 9; ++place) {
        EXPECT_EQ(DataHelper::GetBonusEntry(place).rank, place);
        EXPECT_EQ(DataHelper::GetBonusEntry(place).bonus, expected[place - 1]) << "place " << place;
    }
}

TEST_F(DataHelperTest, TextColumnsKeepTheirSpacesAndQuotesNumbersMayBePadded) {
    // Inside a quoted field a comma is text and a doubled quote stands for one quote. The spaces
    // around Bronze are kept because the column is text, while those around 1 and the tab before
    // 150 are skipped.
    WriteData("rank.csv", "rank,name,name_en,exp\n  1 ,\"青铜, \"\"一\"\"\", Bronze ,\t150 \n");
    ASSERT_TRUE(DataHelper::LoadAllData()) << DataHelper::GetLoadError();
    const PlayerRankEntry& entry = DataHelper::GetPlayerRankEntry(1);
    EXPECT_EQ(entry.rank, 1);
    EXPECT_EQ(entry.name, "青铜, \"一\"");
    EXPECT_EQ(entry.name_en, " Bronze ");
    EXPECT_EQ(entry.exp, 150);
}

TEST_F(DataHelperTest, NamesAreCutAtCommasOnly) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // A line break stays in the name, two commas make three empty names, and an empty file still
    // gives one empty name. The byte order mark at the start of the last text is the one thing
    // removed.
    const Case cases[] = {
        {"Ann,小明,Bob\n", {"Ann", "小明", "Bob\n"}},
        {" Ann , Bob", {" Ann ", " Bob"}},
        {",,", {"", "", ""}},
        {"", {""}},
        {"\xEF\xBB\xBFZed", {"Zed"}},
    };
    for (const Case& c : cases) {
        WriteData("names.txt", c.text);
        // LoadNameData replaces the list on every call, which lets the loop go on; LoadAllData
        // would do nothing after its first success.
        ASSERT_TRUE(DataHelper::LoadNameData());
        EXPECT_EQ(DataHelper::NameArray(), c.names) << "names.txt \"" << c.text << "\"";
    }
}

TEST_F(DataHelperTest, RandomNamesComeFromTheList) {
    WriteData("names.txt", "Ann,Bob,Cid");
    ASSERT_TRUE(DataHelper::LoadAllData());
    std::set<std::string> drawn;
    // If the draws are even, 100 of them miss a given name with a chance of (2/3)^100, about
    // 2.5e-18, so a name absent from the set is one that cannot be drawn.
    for (int i = 0; i < 100; ++i) drawn.insert(DataHelper::GetRandomName());
    EXPECT_EQ(drawn, (std::set<std::string>{"Ann", "Bob", "Cid"}));
}

TEST_F(DataHelperTest, ASecondLoadChangesNothing) {
    ASSERT_TRUE(DataHelper::LoadAllData());
    // A new profile starts at 0 games, so the 4 would be lost if the second call loaded the
    // profile again.
    DataHelper::gameCountPlayed = 4;
    // This table has a single rank; a top rank of 30 or more afterwards shows that the file was
    // not read again.
    WriteData("rank.csv", "rank,name,name_en,exp\n1,a,b,1\n");
    EXPECT_TRUE(DataHelper::LoadAllData());
    EXPECT_EQ(DataHelper::gameCountPlayed, 4);
    EXPECT_GE(DataHelper::GetMaxPlayerRank(), 30);
}

#define GYRO_HEADER "level,weight,size_scale,speed_scale,charge_time_scale,charge_power\n"

struct DamagedFile {
    const char* name;
    // Names the file in the data folder that is overwritten, and that is later restored from the
    // shipped copy.
    const char* file;
    // Holds the file's whole content. A hex escape takes in every hex digit that follows it, so
    // the literal is split where a byte such as \xff comes before the letter b.
    const char* text;
    const char* message;  // part of the error that must name the place
};

class DamagedDataTest : public ProgressionFixture, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedDataTest, StopsTheLoadNamingTheFileLineAndColumn) {
    const DamagedFile& c = GetParam();
    WriteData(c.file, c.text);
    EXPECT_FALSE(DataHelper::LoadAllData());
    EXPECT_FALSE(DataHelper::IsLoaded());
    EXPECT_NE(DataHelper::GetLoadError().find(c.message), std::string::npos) << DataHelper::GetLoadError();
    // The same words must reach both the caller, through GetLoadError, and the error log.
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, c.message));

    // Once the file is mended the next start-up loads everything.
    std::filesystem::copy_file(ShippedRoot() / "data" / c.file, dir / "data" / c.file,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(DataHelper::LoadAllData()) << DataHelper::GetLoadError();
    EXPECT_TRUE(DataHelper::IsLoaded());
}

// 99999999999 does not fit an int; 2147483647 does and is refused all the same. Ranks and levels
// must match their row, so a first level of 1 or a jump from rank 1 to 3 stops the load. The long
// rank name has 33 characters, one above the limit. The bytes \xc0\xaf spell a slash in two bytes,
// where UTF-8 allows only the one-byte form.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, DamagedDataTest,
    ::testing::Values(
        DamagedFile{"ExpWithLettersO", "rank.csv", "rank,name,name_en,exp\n1,a,A,100\n2,b,B,1OO\n",
                    "rank.csv, line 3, column 4 (exp)"},
        DamagedFile{"ShortRowAfterABlankLine", "rank.csv", "rank,name,name_en,exp\n1,a,A,100\n\n2,b,B\n",
                    "rank.csv, line 4, column 4 (exp)"},
        DamagedFile{"NoDataRows", "rank.csv", "rank,name,name_en,exp\n", "rank.csv has no data rows"},
        DamagedFile{"UnclosedQuote", "rank.csv", "rank,name,name_en,exp\n1,a,A,100\n2,\"b,B,200\n",
                    "rank.csv, line 3"},
        DamagedFile{"GyroRowMissingAColumn", "gyro.csv", GYRO_HEADER "0,1,1,1,1\n",
                    "gyro.csv, line 2, column 6 (charge_power)"},
        DamagedFile{"GyroPowerNotANumber", "gyro.csv", GYRO_HEADER "0,1,1,1,1,x\n",
                    "gyro.csv, line 2, column 6 (charge_power)"},
        DamagedFile{"TooFewGyroLevels", "gyro.csv", GYRO_HEADER "0,1,1,1,1,1\n1,1,1,1,1,1\n",
                    "gyro.csv: 2 data rows"},
        DamagedFile{"SpaceInsideANumber", "gyro.csv", GYRO_HEADER "0,1 .5,1,1,1,1\n",
                    "gyro.csv, line 2, column 2 (weight)"},
        DamagedFile{"EmptyBonus", "bonus.csv", "rank,bonus\n1,100\n2,\n",
                    "bonus.csv, line 3, column 2 (bonus)"},
        DamagedFile{"FractionalBonus", "bonus.csv", "rank,bonus\n1,100\n2,1.5\n",
                    "bonus.csv, line 3, column 2 (bonus)"},
        DamagedFile{"BonusBeyondAnInt", "bonus.csv", "rank,bonus\n1,100\n2,99999999999\n",
                    "bonus.csv, line 3, column 2 (bonus)"},
        DamagedFile{"TooFewPlaces", "bonus.csv", "rank,bonus\n1,100\n2,50\n", "bonus.csv: 2 data rows"},
        DamagedFile{"SwappedHeaderColumns", "bonus.csv", "bonus,rank\n1,100\n",
                    "bonus.csv, line 1: the header must name the columns rank,bonus"},
        DamagedFile{"MissingHeaderColumn", "rank.csv", "rank,name,exp\n1,a,100\n",
                    "rank.csv, line 1: the header must name the columns rank,name,name_en,exp (column 3"},
        DamagedFile{"HugeWeight", "gyro.csv", GYRO_HEADER "0,1e30,1,1,1,1\n",
                    "gyro.csv, line 2, column 2 (weight)"},
        DamagedFile{"NegativeSpeed", "gyro.csv", GYRO_HEADER "0,1,1,-1,1,1\n",
                    "gyro.csv, line 2, column 4 (speed_scale)"},
        DamagedFile{"LevelOutOfItsRow", "gyro.csv", GYRO_HEADER "1,1,1,1,1,1\n",
                    "gyro.csv, line 2, column 1 (level)"},
        DamagedFile{"RankOutOfItsRow", "rank.csv", "rank,name,name_en,exp\n1,a,A,100\n3,b,B,200\n",
                    "rank.csv, line 3, column 1 (rank)"},
        // The rank bar is filled by a share of this value: no experience would divide by nothing.
        DamagedFile{"NoExperience", "rank.csv", "rank,name,name_en,exp\n1,a,A,100\n2,b,B,0\n",
                    "rank.csv, line 3, column 4 (exp)"},
        DamagedFile{"NegativeExperience", "rank.csv", "rank,name,name_en,exp\n1,a,A,-5\n",
                    "rank.csv, line 2, column 4 (exp)"},
        DamagedFile{"BonusAtIntMax", "bonus.csv", "rank,bonus\n1,2147483647\n",
                    "bonus.csv, line 2, column 2 (bonus)"},
        DamagedFile{"RankNameNotUtf8", "rank.csv", "rank,name,name_en,exp\n1,a\xff,A,100\n",
                    "rank.csv, line 2, column 2 (name): the text is not valid UTF-8"},
        DamagedFile{"RankNameTooLong", "rank.csv",
                    "rank,name,name_en,exp\n1,a,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456,100\n",
                    "rank.csv, line 2, column 3 (name_en): longer than 32 characters"},
        DamagedFile{"BotNameNotUtf8", "names.txt",
                    "Ann,B\xff"
                    "b,Cy",
                    "names.txt, line 1, name 2: the text is not valid UTF-8"},
        DamagedFile{"OverlongEncodingInABotName", "names.txt", "Ann,\xc0\xaf",
                    "names.txt, line 1, name 2: the text is not valid UTF-8"},
        DamagedFile{"BotNameTooLong", "names.txt", "Ann,\nBob,\nABCDEFGHIJKLMNOPQRSTUVWXYZ0123456",
                    "names.txt, line 3, name 3: longer than 32 characters"}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

TEST_F(DataHelperTest, AFailedLoadKeepsEarlierTablesAndTheRowsReadSoFar) {
    WriteData("rank.csv", "rank,name,name_en,exp\n1,a,A,100\n2,b,B,200\n3,c,C,x\n");
    ASSERT_FALSE(DataHelper::LoadAllData());
    // Gyro levels and names are read before the rank table and survive its failure; the bonus
    // table comes after it and stays empty.
    EXPECT_EQ(DataHelper::GyroData().size(), 6u);
    EXPECT_FALSE(DataHelper::NameArray().empty());
    // Rows are added as they are read, so the two before the bad exp remain. A filled table is
    // therefore no sign of a complete load; IsLoaded is.
    EXPECT_EQ(DataHelper::RankData().size(), 2u);
    EXPECT_TRUE(DataHelper::BonusData().empty());
}

TEST_F(DataHelperTest, AMissingFileIsNamed) {
    std::filesystem::remove(dir / "data/names.txt");
    EXPECT_FALSE(DataHelper::LoadAllData());
    EXPECT_NE(DataHelper::GetLoadError().find("names.txt"), std::string::npos);
}

TEST_F(DataHelperTest, FileToolsReadsOnlyInsideTheDataFolder) {
    // The file exists, so a failed read of it is due to its place outside the data folder and not
    // to its absence.
    platform::testing::WriteFile(dir / "secret.txt", "outside");
    platform::testing::WriteFile(dir / "data/sub/inner.txt", "inside");
    EXPECT_EQ(FileTools::ReadAllTextFromStreamingAsset("sub/inner.txt"), "inside");
    // Three of the names lead outside: by a leading "..", by an absolute path, and by climbing out
    // through a real subfolder. The last one would be inside but does not exist.
    for (std::string name : {std::string("../secret.txt"), (dir / "secret.txt").string(),
                             std::string("sub/../../secret.txt"), std::string("missing.csv")}) {
        // Without clearing, an error logged for an earlier name could satisfy the check for this
        // one.
        log.sink().Clear();
        EXPECT_EQ(FileTools::ReadAllTextFromStreamingAsset(name), std::nullopt) << name;
        EXPECT_TRUE(log->Contains(platform::LogLevel::Error, name)) << "the refusal names " << name;
    }
}

TEST_F(DataHelperTest, AFirstRunCreatesAndStoresTheDefaultProfile) {
    // With a profile already stored, the checks below could not show that the load created it.
    ASSERT_FALSE(platform::PlayerPrefs::HasKey("Player"));
    ASSERT_TRUE(DataHelper::LoadAllData());
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("Player"));
    EXPECT_EQ(PlayerData::Instance().rank, 1);
    EXPECT_EQ(DataHelper::gameCountPlayed, 0);
}

TEST_F(DataHelperTest, ADamagedProfileIsNotOverwrittenByTheStartUp) {
    platform::PlayerPrefs::SetString("Player", "{\"data\":\"e30=\",\"check\":\"0000\"}");
    // A damaged profile does not fail the load. It is reported in the log, and its stored text
    // stays exactly as it was instead of giving way to a default profile.
    ASSERT_TRUE(DataHelper::LoadAllData());
    EXPECT_EQ(StoredPlayer(), "{\"data\":\"e30=\",\"check\":\"0000\"}");
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "\"Player\""));
}

}  // namespace
