// The overlap rule among a crowd of flags near one anchor: where each flag of a hundred connected in a fixed order is placed, and where flags connected after some are released go.
#include "QOR3DAppIndicatorFixture.h"

#include <sstream>
#include <string>

namespace {

class QOR3DAppIndicatorCrowdTest : public QOR3DAppIndicatorFixture {
 protected:
  // Flag i of the crowd: connection points scattered over a few dozen pixels on either side of
  // the anchor, every fifth flag taller and wider (a box height of 48 instead of 36, so that
  // its candidates step by another height), every seventh hidden (it avoids hidden flags only).
  QOR3DAppIndicatorFlag* Connect(int i) {
    const std::string name = "Crowd" + std::to_string(i);
    const float x = static_cast<float>((i * 37) % 41 - 80 + (i % 3 == 0 ? 120 : 0));
    const float y = static_cast<float>((i * 53) % 29 + 26);
    QOR3DAppIndicatorFlag* flag = Anchored(name.c_str(), QORMathPoint2Df(x, y));
    if (i % 5 == 4) flag->SetMinimumDimension(QORMathVector2Df(140.0f, 60.0f));
    if (i % 7 == 6) flag->SetVisibleFlag(0);
    flag->ConnectToFrame();
    return flag;
  }
  // The connection points of the flags, "x,y" each, in the order given.
  static std::vector<std::string> Places(const std::vector<QOR3DAppIndicatorFlag*>& crowd) {
    std::vector<std::string> places;
    for (QOR3DAppIndicatorFlag* flag : crowd) {
      QORMathPointf anchor;
      QORMathPoint2Df connection;
      flag->GetAnchorAndConnectionPoint(anchor, connection);
      std::ostringstream out;
      out << connection.GetX() << ',' << connection.GetY();
      places.push_back(out.str());
    }
    return places;
  }
  static std::string Joined(const std::vector<std::string>& places) {
    std::string text;
    for (const std::string& p : places) text += (text.empty() ? "" : " ") + p;
    return text;
  }
};

// The places were those the manager gave when it compared each candidate with every flag; they
// hold whatever makes the search faster.
TEST_F(QOR3DAppIndicatorCrowdTest, HundredFlagsNearOneAnchorKeepTheirPlaces) {
  std::vector<QOR3DAppIndicatorFlag*> crowd;
  for (int i = 0; i < 100; ++i) crowd.push_back(Connect(i));
  std::vector<std::string> places = Places(crowd);
  EXPECT_EQ(Joined(places),
            "40,26 -43,86 47,81 -69,40 -55,-13 59,-42 57,54 67,121 -71,152 45,-105 "
            "79,178 -42,209 74,233 -50,48 -54,283 62,-178 -62,-183 66,280 50,-236 -74,-241 "
            "-78,6 -79,-71 -45,-148 49,-9 -67,243 -57,118 61,-67 55,0 -69,-113 73,-214 "
            "43,158 40,297 44,-140 -72,179 -52,126 56,198 60,49 -64,-208 -68,75 -48,34 "
            "76,245 80,125 -77,300 -47,-65 -51,-154 65,-255 59,100 63,-92 53,-61 -71,138 "
            "75,1 -41,-256 42,135 46,-165 -70,-98 -54,-31 -58,-36 -58,-221 66,62 -70,194 "
            "46,261 78,-32 -41,-73 75,210 -49,6 53,-203 -63,260 61,-141 65,34 51,-115 "
            "73,305 77,156 80,-101 -44,290 -48,81 68,100 -56,196 -60,227 56,-66 -68,-203 "
            "72,-256 -44,171 -80,-57 43,190 -73,-151 51,216 -55,-257 61,-190 -63,122 67,-3 "
            "49,256 75,-145 79,282 -78,306 -46,-95 -50,44 66,183 -58,250 62,137 54,245");

  // Released flags leave their places free for those connected next; the others stay.
  for (int i : {40, 3, 71}) {
    crowd[static_cast<size_t>(i)]->RequestDelayedDestruction();
    crowd.erase(crowd.begin() + i);
    places.erase(places.begin() + i);
  }
  std::vector<QOR3DAppIndicatorFlag*> late;
  for (int i = 100; i < 104; ++i) late.push_back(Connect(i));
  EXPECT_EQ(Joined(Places(late)), "-70,12 -74,43 -42,290 41,69");
  EXPECT_EQ(Places(crowd), places);
}

}  // namespace
