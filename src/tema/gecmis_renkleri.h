// The fixed colours of the work histories, the blocks and the late shift
// starts: each tells a state (excused or counted, blocked or penalised, a
// score's grade, a failure), so they are the same in every theme.
#pragma once
#include <QColor>
#include <QString>

namespace gecmis_renkleri {

enum class R {
  yesilZemin,  // an excused late start
  yesilYazi,
  amberZemin,  // a late start that counts, a penalty, a courier firm's pill
  amberYazi,
  kirmiziZemin,  // a block
  hata,          // "Uygula", "Engelle", the statement's refusals
  hataAcik,      // the histories' failures
  seritYazi,     // the block strip
  seritZemin,
  seritKenar,
  hapKenar,      // an unselected pill's border
  ayrilanZemin,  // the row of a courier who left
  ayrilanYazi,
  sayiYazi,   // the count badge in a group's title band
  ozetZemin,  // the statement's summary line
  bantYazi,   // text on the brand band
};

QColor renk(R r);
// "#RRGGBB" for a style sheet.
QString css(R r);

}  // namespace gecmis_renkleri
