#include "words.h"

#include <QCoreApplication>

namespace words {

QString TWord::Text() const
{
    // The context of every text of words.h, as lupdate has gathered them.
    return QCoreApplication::translate("Words", Source, Disambiguation);
}

} // namespace words
