/*
 * Reads the XML once with a stream reader and keeps a stack of open element names, so each start
 * element is judged by its parent: the root's attributes, the document's children against a fixed
 * order, HEADER children, TIME_SLOTs, and the annotations inside each TIER. Checks that span the
 * document, tier types against declared linguistic types and alignable annotations against slot
 * times, are gathered into sets and lists during the walk and run after it. Problems pile up as
 * text in the order they are found, and an empty vector means none. The reader's atEnd turns true
 * at the first XML error, so reading stops there, but the closing checks still run on what was
 * gathered.
 */
#pragma once

// The structure the EAF 3.0 schema gives an ELAN annotation document, checked on the XML
// text: what ELAN needs to open it. Each rule broken is one line of the answer.

#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quenlith::testing {

inline std::vector<std::string> eafStructureProblems(const std::string& xml) {
    std::vector<std::string> problems;
    const auto problem = [&](const QString& text) { problems.push_back(text.toStdString()); };
    // ASCII only: a letter or underscore first, then letters, digits, dots, underscores or
    // hyphens; "a1" passes, "1a" and "a:b" fail.
    const QRegularExpression ncName(QStringLiteral("^[A-Za-z_][A-Za-z0-9._-]*$"));
    // A signed year of four or more digits, month, day, 'T', hours, minutes, seconds, an optional
    // fraction, and an optional zone of Z or a signed hh:mm.
    const QRegularExpression dateTime(QStringLiteral(
        "^-?\\d{4,}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?(Z|[+-]\\d\\d:\\d\\d)?$"));
    // Digits only, with no sign, so an empty value fails too.
    const QRegularExpression unsignedInt(QStringLiteral("^\\d+$"));

    // The document's children, in the order the schema gives them, and how often each may
    // stand (-1: any number).
    const std::vector<std::pair<QString, int>> documentOrder = {
        {QStringLiteral("LICENSE"), -1},
        {QStringLiteral("HEADER"), 1},
        {QStringLiteral("TIME_ORDER"), 1},
        {QStringLiteral("TIER"), -1},
        {QStringLiteral("LINGUISTIC_TYPE"), -1},
        {QStringLiteral("LOCALE"), -1},
        {QStringLiteral("LANGUAGE"), -1},
        {QStringLiteral("CONSTRAINT"), -1},
        {QStringLiteral("CONTROLLED_VOCABULARY"), -1},
        {QStringLiteral("LEXICON_REF"), -1},
        {QStringLiteral("EXTERNAL_REF"), -1},
        {QStringLiteral("REF_LINK_SET"), -1}};
    // HEADER's children in order; the same one may stand again, since only going backwards is
    // reported.
    const std::vector<QString> headerOrder = {QStringLiteral("MEDIA_DESCRIPTOR"),
                                              QStringLiteral("LINKED_FILE_DESCRIPTOR"),
                                              QStringLiteral("PROPERTY")};

    std::set<QString> ids; // every xsd:ID of the document shares one space
    // Filled as slots are read, so the alignments checked after the walk can look up both their
    // ends.
    std::map<QString, long long> slotTimes;
    std::set<QString> linguisticTypes;
    std::set<QString> tierIds;
    struct Reference {
        QString tier, type;
    };
    // Checked after the walk, because LINGUISTIC_TYPE comes after TIER in the document order and a
    // tier's type is not yet known when the tier is met.
    std::vector<Reference> typeReferences;
    struct Alignment {
        QString id, start, end;
    };
    std::vector<Alignment> alignments;

    // Reports at most one problem per call, in the order absent, not a name, repeated. The value
    // is returned even when it is bad (empty when absent), so callers can name it in later
    // messages. Only well-formed names enter ids, so a bad name that stands twice is reported as
    // bad each time, not as repeated.
    const auto requireId = [&](const QXmlStreamAttributes& attributes, const QString& element,
                               const QString& name) {
        const QString value = attributes.value(name).toString();
        if (!attributes.hasAttribute(name))
            problem(element + QStringLiteral(" without ") + name);
        else if (!ncName.match(value).hasMatch())
            problem(element + QStringLiteral(" ") + name + QStringLiteral(" \"") + value +
                    QStringLiteral("\" is not an XML name"));
        else if (!ids.insert(value).second)
            problem(QStringLiteral("the id ") + value + QStringLiteral(" stands twice"));
        return value;
    };

    QXmlStreamReader in(QByteArray::fromStdString(xml));
    std::vector<QString> open; // the elements the reader is in
    // Index into documentOrder of the child the walk expects next; documentStepCount is how often
    // that child has stood so far.
    std::size_t documentStep = 0;
    int documentStepCount = 0;
    // Index in headerOrder of the latest HEADER child accepted.
    std::size_t headerStep = 0;
    // Starts below any unsigned time, so a first slot at 0 passes.
    long long lastSlotTime = -1;
    // annotationChildren is reset when an ANNOTATION opens, and annotationValues when one of its
    // children opens; both are judged when their element closes.
    int annotationChildren = 0, annotationValues = 0;
    bool sawRoot = false;
    while (!in.atEnd()) {
        const auto token = in.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // The name comes from the stack, which every start element pushes before any branch
            // can continue, so each end element pops its own start.
            const QString name = open.back();
            if (name == QStringLiteral("ANNOTATION") && annotationChildren != 1)
                problem(QStringLiteral("an ANNOTATION holds ") +
                        QString::number(annotationChildren) +
                        QStringLiteral(" annotations, not one"));
            if ((name == QStringLiteral("ALIGNABLE_ANNOTATION") ||
                 name == QStringLiteral("REF_ANNOTATION")) &&
                annotationValues != 1)
                problem(name + QStringLiteral(" without exactly one ANNOTATION_VALUE"));
            open.pop_back();
            continue;
        }
        // Text, comments and the document's start and end carry nothing to check.
        if (token != QXmlStreamReader::StartElement) continue;
        const QString name = in.name().toString();
        const QString parent = open.empty() ? QString() : open.back();
        const QXmlStreamAttributes attributes = in.attributes();
        open.push_back(name);

        if (parent.isEmpty()) {
            sawRoot = true;
            if (name != QStringLiteral("ANNOTATION_DOCUMENT")) {
                problem(QStringLiteral("the root is ") + name +
                        QStringLiteral(", not ANNOTATION_DOCUMENT"));
                // A wrong root skips the attribute checks; its children then have another parent,
                // so the order walk never sees them, and HEADER and TIME_ORDER are reported
                // missing at the end.
                continue;
            }
            for (const char* required : {"AUTHOR", "DATE", "VERSION"})
                if (!attributes.hasAttribute(QLatin1String(required)))
                    problem(QStringLiteral("ANNOTATION_DOCUMENT without ") +
                            QLatin1String(required));
            // An absent DATE reads as empty and fails the pattern, so it is reported both as
            // absent and as not a dateTime.
            if (!dateTime.match(attributes.value(QStringLiteral("DATE")).toString()).hasMatch())
                problem(QStringLiteral("DATE \"") +
                        attributes.value(QStringLiteral("DATE")).toString() +
                        QStringLiteral("\" is not an xsd:dateTime"));
            if (attributes.value(QStringLiteral("FORMAT")) != QStringLiteral("3.0"))
                problem(QStringLiteral("FORMAT is not 3.0"));
            continue;
        }
        if (parent == QStringLiteral("ANNOTATION_DOCUMENT")) {
            // The children come in the schema's order, each as often as it may.
            while (documentStep < documentOrder.size() &&
                   documentOrder[documentStep].first != name) {
                // Each step passed over is left; a once-only step left with a count of 0 is
                // missing. For example, HEADER then TIER passes over TIME_ORDER with a count of 0
                // and reports it.
                if (documentOrder[documentStep].second == 1 && documentStepCount == 0)
                    problem(documentOrder[documentStep].first + QStringLiteral(" is missing"));
                ++documentStep;
                documentStepCount = 0;
            }
            if (documentStep == documentOrder.size()) {
                problem(name + QStringLiteral(" stands out of order or is unknown"));
                // No step from here on matches, so the walk starts again from the first step for
                // the next child.
                documentStep = 0;
                continue;
            }
            // The count belongs to the step just matched; a second HEADER or TIME_ORDER in a row
            // is reported here.
            if (++documentStepCount > 1 && documentOrder[documentStep].second == 1)
                problem(name + QStringLiteral(" stands twice"));
            if (name == QStringLiteral("HEADER")) {
                const auto units = attributes.value(QStringLiteral("TIME_UNITS"));
                // An absent TIME_UNITS reads as empty and passes.
                if (!units.isEmpty() && units != QStringLiteral("milliseconds") &&
                    units != QStringLiteral("NTSC-frames") && units != QStringLiteral("PAL-frames"))
                    problem(QStringLiteral("TIME_UNITS \"") + units.toString() +
                            QStringLiteral("\" is unknown"));
            } else if (name == QStringLiteral("TIER")) {
                const QString id = attributes.value(QStringLiteral("TIER_ID")).toString();
                if (id.isEmpty()) problem(QStringLiteral("a TIER without TIER_ID"));
                // An absent TIER_ID still enters the set as the empty name, so a second tier
                // without one is also reported as standing twice.
                if (!tierIds.insert(id).second)
                    problem(QStringLiteral("the tier ") + id + QStringLiteral(" stands twice"));
                if (!attributes.hasAttribute(QStringLiteral("LINGUISTIC_TYPE_REF")))
                    problem(QStringLiteral("the tier ") + id +
                            QStringLiteral(" without LINGUISTIC_TYPE_REF"));
                // Kept even without LINGUISTIC_TYPE_REF; the empty type is then reported again at
                // the end, unless a linguistic type without an id put the empty name in the set.
                typeReferences.push_back(
                    {id, attributes.value(QStringLiteral("LINGUISTIC_TYPE_REF")).toString()});
            } else if (name == QStringLiteral("LINGUISTIC_TYPE")) {
                const QString id =
                    attributes.value(QStringLiteral("LINGUISTIC_TYPE_ID")).toString();
                if (id.isEmpty())
                    problem(QStringLiteral("a LINGUISTIC_TYPE without LINGUISTIC_TYPE_ID"));
                if (!linguisticTypes.insert(id).second)
                    problem(QStringLiteral("the linguistic type ") + id +
                            QStringLiteral(" stands twice"));
                const auto alignable = attributes.value(QStringLiteral("TIME_ALIGNABLE"));
                if (!alignable.isEmpty() && alignable != QStringLiteral("true") &&
                    alignable != QStringLiteral("false"))
                    problem(QStringLiteral("TIME_ALIGNABLE is not a boolean"));
            }
            continue;
        }
        if (parent == QStringLiteral("HEADER")) {
            std::size_t at = 0;
            while (at < headerOrder.size() && headerOrder[at] != name)
                ++at;
            // For example MEDIA_DESCRIPTOR, PROPERTY, MEDIA_DESCRIPTOR: the third is found at 0,
            // below headerStep 2, and is reported. Unknown names leave headerStep as it was.
            if (at == headerOrder.size() || at < headerStep)
                problem(name + QStringLiteral(" stands out of order in HEADER or is unknown"));
            else
                headerStep = at;
            if (name == QStringLiteral("MEDIA_DESCRIPTOR"))
                for (const char* required : {"MEDIA_URL", "MIME_TYPE"})
                    if (attributes.value(QLatin1String(required)).isEmpty())
                        problem(QStringLiteral("MEDIA_DESCRIPTOR without ") +
                                QLatin1String(required));
            continue;
        }
        if (parent == QStringLiteral("TIME_ORDER")) {
            if (name != QStringLiteral("TIME_SLOT")) {
                problem(name + QStringLiteral(" in TIME_ORDER"));
                continue;
            }
            const QString id = requireId(attributes, name, QStringLiteral("TIME_SLOT_ID"));
            const QString value = attributes.value(QStringLiteral("TIME_VALUE")).toString();
            // A slot without a valid time never enters slotTimes, so any annotation that refers to
            // it is later reported as referring to a slot that does not exist.
            if (!unsignedInt.match(value).hasMatch()) {
                problem(QStringLiteral("the slot ") + id +
                        QStringLiteral(" has no time in whole milliseconds"));
                continue;
            }
            const long long time = value.toLongLong();
            // Each slot is compared only with the one above it, and equal times pass: 0, 500, 500
            // is accepted, while 0, 500, 400 reports the third.
            if (time < lastSlotTime)
                problem(QStringLiteral("the slot ") + id +
                        QStringLiteral(" comes before the one listed above it"));
            lastSlotTime = time;
            slotTimes[id] = time;
            continue;
        }
        if (parent == QStringLiteral("TIER")) {
            if (name != QStringLiteral("ANNOTATION")) problem(name + QStringLiteral(" in TIER"));
            // Reset even for a child that is not an ANNOTATION, which has already been reported.
            annotationChildren = 0;
            continue;
        }
        if (parent == QStringLiteral("ANNOTATION")) {
            ++annotationChildren;
            annotationValues = 0;
            if (name == QStringLiteral("ALIGNABLE_ANNOTATION")) {
                const QString id = requireId(attributes, name, QStringLiteral("ANNOTATION_ID"));
                alignments.push_back(
                    {id, attributes.value(QStringLiteral("TIME_SLOT_REF1")).toString(),
                     attributes.value(QStringLiteral("TIME_SLOT_REF2")).toString()});
            } else if (name == QStringLiteral("REF_ANNOTATION")) {
                requireId(attributes, name, QStringLiteral("ANNOTATION_ID"));
            } else {
                problem(name + QStringLiteral(" in ANNOTATION"));
            }
            continue;
        }
        // Counted wherever it stands outside the parents handled above, normally inside
        // ALIGNABLE_ANNOTATION or REF_ANNOTATION.
        if (name == QStringLiteral("ANNOTATION_VALUE")) ++annotationValues;
    }
    if (in.hasError())
        problem(QStringLiteral("not well-formed XML, line ") + QString::number(in.lineNumber()) +
                QStringLiteral(": ") + in.errorString());
    if (!sawRoot) problem(QStringLiteral("no root element"));
    // Finishes the order walk from the current step. The count is cleared after each step, so only
    // the current step uses its real count; a document with HEADER alone reports TIME_ORDER
    // missing.
    for (; documentStep < documentOrder.size(); ++documentStep, documentStepCount = 0)
        if (documentOrder[documentStep].second == 1 && documentStepCount == 0)
            problem(documentOrder[documentStep].first + QStringLiteral(" is missing"));

    for (const Reference& reference : typeReferences)
        if (!linguisticTypes.count(reference.type))
            problem(QStringLiteral("the tier ") + reference.tier +
                    QStringLiteral(" refers to the undeclared linguistic type ") + reference.type);
    // Both ends must exist and the start must be strictly earlier; slots at 500 and 500 are
    // reported.
    for (const Alignment& a : alignments) {
        const auto start = slotTimes.find(a.start), end = slotTimes.find(a.end);
        if (start == slotTimes.end() || end == slotTimes.end())
            problem(QStringLiteral("the annotation ") + a.id +
                    QStringLiteral(" refers to a slot that does not exist"));
        else if (start->second >= end->second)
            problem(QStringLiteral("the annotation ") + a.id +
                    QStringLiteral(" ends where it starts or before"));
    }
    return problems;
}

} // namespace quenlith::testing
