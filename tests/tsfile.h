// Reading a Qt Linguist .ts file: its languages and its messages.
#pragma once

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <optional>
#include <vector>

// Reads a translation file in one forward pass and returns it as plain values that can be
// compared. ReadTsFile fills one TTsFile, stamping each TTsMessage with the context name read
// before it; absent elements and attributes leave their strings empty.
struct TTsMessage
{
    QString Context;
    QString Source;
    QString Comment;      // lupdate's disambiguation
    QString ExtraComment; // for the translator
    QString Type;         // of the translation: "unfinished", "vanished", "obsolete" or empty
    QString Translation;

    bool operator==(const TTsMessage &) const = default;
};

struct TTsFile
{
    QString Language;
    QString SourceLanguage;
    std::vector<TTsMessage> Messages;
};

// The file's contents, or nothing when it cannot be read as a .ts file.
inline std::optional<TTsFile> ReadTsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    TTsFile ts;
    QXmlStreamReader xml(&file);
    QString context;
    // Points into ts.Messages, so it is valid only until the next emplace_back, which replaces it
    // at once. While it is set, a "name" element can't change the context.
    TTsMessage *message = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == u"TS") {
            ts.Language = xml.attributes().value(QStringLiteral("language")).toString();
            ts.SourceLanguage = xml.attributes().value(QStringLiteral("sourcelanguage")).toString();
        } else if (name == u"context") {
            context.clear();
            message = nullptr;
        } else if (name == u"name" && !message) {
            context = xml.readElementText();
        } else if (name == u"message") {
            message = &ts.Messages.emplace_back();
            message->Context = context;
        } else if (message && name == u"source") {
            message->Source = xml.readElementText();
        } else if (message && name == u"comment") {
            message->Comment = xml.readElementText();
        } else if (message && name == u"extracomment") {
            message->ExtraComment = xml.readElementText();
        } else if (message && name == u"translation") {
            // The attribute must be taken first: readElementText moves the reader to the closing
            // tag. Child elements are included because plural forms stand in numerusform children;
            // their texts are run together.
            message->Type = xml.attributes().value(QStringLiteral("type")).toString();
            message->Translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // A parse error also ends the loop, so messages gathered before it are dropped here.
    if (xml.hasError())
        return std::nullopt;
    return ts;
}
