<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Bmi</name>
    <message>
        <source>Sie haben %1</source>
        <translation>Your BMI class: %1</translation>
    </message>
    <message>
        <source>starkes Untergewicht</source>
        <translation>severe underweight</translation>
    </message>
    <message>
        <source>BMI &lt;=16</source>
        <translation>BMI &lt;=16</translation>
    </message>
    <message>
        <source>mäßiges Untergewicht</source>
        <translation>moderate underweight</translation>
    </message>
    <message>
        <source>BMI 16-17</source>
        <translation>BMI 16-17</translation>
    </message>
    <message>
        <source>leichtes Untergewicht</source>
        <translation>mild underweight</translation>
    </message>
    <message>
        <source>BMI 17-18,5</source>
        <translation>BMI 17-18.5</translation>
    </message>
    <message>
        <source>Normalgewicht</source>
        <translation>normal weight</translation>
    </message>
    <message>
        <source>BMI 18,5-25</source>
        <translation>BMI 18.5-25</translation>
    </message>
    <message>
        <source>Übergewicht</source>
        <translation>overweight</translation>
    </message>
    <message>
        <source>BMI 25-30</source>
        <translation>BMI 25-30</translation>
    </message>
    <message>
        <source>starkes Übergewicht Grad I</source>
        <translation>obesity class I</translation>
    </message>
    <message>
        <source>BMI 30-35</source>
        <translation>BMI 30-35</translation>
    </message>
    <message>
        <source>starkes Übergewicht Grad II</source>
        <translation>obesity class II</translation>
    </message>
    <message>
        <source>BMI 35-40</source>
        <translation>BMI 35-40</translation>
    </message>
    <message>
        <source>starkes Übergewicht Grad III</source>
        <translation>obesity class III</translation>
    </message>
    <message>
        <source>BMI &gt;=40</source>
        <translation>BMI &gt;=40</translation>
    </message>
</context>
<context>
    <name>BmiChart</name>
    <message>
        <source>BMI</source>
        <translation>BMI</translation>
    </message>
    <message>
        <source>Gewicht in Kg</source>
        <translation>Weight in kg</translation>
    </message>
    <message>
        <source>%1 Kg - BMI: %2</source>
        <translation>%1 kg - BMI: %2</translation>
    </message>
</context>
<context>
    <name>ChartDescription</name>
    <message>
        <source>BMI %1 bei %2 Kg, %3; Normalgewicht bis %4 Kg</source>
        <translation>BMI %1 at %2 kg, %3; normal weight up to %4 kg</translation>
    </message>
    <message>
        <source>Keine Diättage: %1 Kg</source>
        <translation>No diet days: %1 kg</translation>
    </message>
    <message>
        <source>Diät über 1 Tag: von %1 Kg auf %2 Kg</source>
        <translation>Diet over 1 day: from %1 kg to %2 kg</translation>
    </message>
    <message>
        <source>Diät über %1 Tage: von %2 Kg auf %3 Kg</source>
        <translation>Diet over %1 days: from %2 kg to %3 kg</translation>
    </message>
    <message>
        <source>; die Vorausberechnung endet vorzeitig</source>
        <translation>; the projection ends early</translation>
    </message>
    <message>
        <source>Tagebuch: kein Zeitraum</source>
        <translation>Diary: no period</translation>
    </message>
    <message>
        <source>Tagebuch vom %1 bis %2: </source>
        <translation>Diary from %1 to %2: </translation>
    </message>
    <message>
        <source>keine Kalorien eingetragen</source>
        <translation>no calories entered</translation>
    </message>
    <message>
        <source>kein Gewicht eingetragen</source>
        <translation>no weight entered</translation>
    </message>
    <message>
        <source>ein Eintrag, %1 kcal am %2</source>
        <translation>one entry, %1 kcal on %2</translation>
    </message>
    <message>
        <source>ein Gewicht, %1 Kg am %2</source>
        <translation>one weight, %1 kg on %2</translation>
    </message>
    <message>
        <source>erster Eintrag %1 kcal am %2, letzter Eintrag %3 kcal am %4</source>
        <translation>first entry %1 kcal on %2, last entry %3 kcal on %4</translation>
    </message>
    <message>
        <source>erstes Gewicht %1 Kg am %2, letztes Gewicht %3 Kg am %4</source>
        <translation>first weight %1 kg on %2, last weight %3 kg on %4</translation>
    </message>
    <message>
        <source>; Trend am %1: %2 Kg</source>
        <translation>; trend on %1: %2 kg</translation>
    </message>
    <message>
        <source>, %1 Kg pro Woche</source>
        <translation>, %1 kg per week</translation>
    </message>
    <message>
        <source>; 1 Gewicht nicht berücksichtigt</source>
        <translation>; 1 weight left out</translation>
    </message>
    <message>
        <source>; %1 Gewichte nicht berücksichtigt</source>
        <translation>; %1 weights left out</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Tag Nr</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Gewicht</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Kalorien</source>
        <translation>Calories</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Gewogen</source>
        <translation>Weighed</translation>
    </message>
    <message>
        <source>Differenz</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Fett</source>
        <translation>Fat</translation>
    </message>
    <message>
        <source>Magermasse</source>
        <translation>Lean mass</translation>
    </message>
    <message>
        <source>Körperfett</source>
        <translation>Body fat</translation>
    </message>
</context>
<context>
    <name>CsvImport</name>
    <message>
        <source>Die Datei ist leer.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>Die Datei enthält Binärdaten und ist keine Tabelle.</source>
        <translation>The file contains binary data and is not a table.</translation>
    </message>
    <message>
        <source>Eine Zeile ist länger als 64 KiB.</source>
        <translation>A line is longer than 64 KiB.</translation>
    </message>
    <message>
        <source>Ein Anführungszeichen wird nicht geschlossen.</source>
        <translation>A quotation mark is never closed.</translation>
    </message>
    <message>
        <source>In der Datei wurde keine Spalte für Datum und Gewicht gefunden.</source>
        <translation>No column for the date and the weight was found in the file.</translation>
    </message>
    <message>
        <source>TT</source>
        <translation>DD</translation>
    </message>
    <message>
        <source>MM</source>
        <translation>MM</translation>
    </message>
    <message>
        <source>JJJJ</source>
        <translation>YYYY</translation>
    </message>
    <message>
        <source>mit Monatsnamen</source>
        <translation>with month names</translation>
    </message>
    <message>
        <source>Unix-Zeit in Millisekunden</source>
        <translation>Unix time in milliseconds</translation>
    </message>
    <message>
        <source>Unix-Zeit in Sekunden</source>
        <translation>Unix time in seconds</translation>
    </message>
    <message>
        <source>Die Datei ist größer als 100 MB.</source>
        <translation>The file is larger than 100 MB.</translation>
    </message>
    <message>
        <source>UTF-8 mit BOM</source>
        <translation>UTF-8 with BOM</translation>
    </message>
    <message>
        <source>Die Datei kann nicht geöffnet werden.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>Die Datei ist keine gewöhnliche Datei.</source>
        <translation>The file is not a regular file.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Tabulator</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>Komma</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>Semikolon</source>
        <translation>semicolon</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Die Zeile hat kein Datum.</source>
        <translation>The row has no date.</translation>
    </message>
    <message>
        <source>Das Datum ist nicht lesbar.</source>
        <translation>The date cannot be read.</translation>
    </message>
    <message>
        <source>Diesen Tag gibt es nicht.</source>
        <translation>This day does not exist.</translation>
    </message>
    <message>
        <source>Das Datum liegt nicht zwischen dem 01.01.1950 und dem 31.12.2150.</source>
        <translation>The date is not between 1 January 1950 and 31 December 2150.</translation>
    </message>
    <message>
        <source>Das Gewicht ist keine Zahl.</source>
        <translation>The weight is not a number.</translation>
    </message>
    <message>
        <source>Das Gewicht liegt nicht zwischen 4 und 1000 kg.</source>
        <translation>The weight is not between 4 and 1000 kg.</translation>
    </message>
    <message>
        <source>Die Kalorien sind keine Zahl.</source>
        <translation>The calories are not a number.</translation>
    </message>
    <message>
        <source>Die Kalorien liegen nicht zwischen 0 und 10000.</source>
        <translation>The calories are not between 0 and 10000.</translation>
    </message>
    <message>
        <source>Die Zeile hat weder Gewicht noch Kalorien.</source>
        <translation>The row has neither a weight nor calories.</translation>
    </message>
    <message>
        <source>Für diesen Tag gilt eine frühere Messung.</source>
        <translation>An earlier measurement counts for this day.</translation>
    </message>
    <message>
        <source>Welmora-Tagebuch</source>
        <translation>Welmora diary</translation>
    </message>
    <message>
        <source>openScale-Export</source>
        <translation>openScale export</translation>
    </message>
    <message>
        <source>Tabelle mit den Spalten %1</source>
        <translation>Table with the columns %1</translation>
    </message>
    <message>
        <source>Trennzeichen %1</source>
        <translation>separator %1</translation>
    </message>
    <message>
        <source>Dezimalkomma</source>
        <translation>decimal comma</translation>
    </message>
    <message>
        <source>Dezimalpunkt</source>
        <translation>decimal point</translation>
    </message>
    <message>
        <source>Datum %1 mit Uhrzeit</source>
        <translation>date %1 with time</translation>
    </message>
    <message>
        <source>Datum %1</source>
        <translation>date %1</translation>
    </message>
    <message>
        <source>Einheit des Gewichts je Zeile (wird in kg umgerechnet)</source>
        <translation>unit of the weight on each row (converted to kg)</translation>
    </message>
    <message>
        <source>Gewicht in Pfund (wird in kg umgerechnet)</source>
        <translation>weight in pounds (converted to kg)</translation>
    </message>
    <message>
        <source>Gewicht in Stone (wird in kg umgerechnet)</source>
        <translation>weight in stone (converted to kg)</translation>
    </message>
    <message>
        <source>ohne Kalorien</source>
        <translation>without calories</translation>
    </message>
    <message>
        <source>Die Kalorien liegen nicht zwischen 0 und 10000 und werden weggelassen; das Gewicht wird übernommen.</source>
        <translation>The calories are not between 0 and 10000 and are left out; the weight is taken.</translation>
    </message>
    <message>
        <source>zehnmal so viel wie an den Tagen daneben (%1 kg) – Komma verrutscht?</source>
        <translation>ten times the days around it (%1 kg) – a slipped decimal point?</translation>
    </message>
    <message>
        <source>ein Zehntel der Tage daneben (%1 kg) – Komma verrutscht?</source>
        <translation>a tenth of the days around it (%1 kg) – a slipped decimal point?</translation>
    </message>
    <message>
        <source>mehr als %1 % entfernt von den Tagen daneben (%2 kg)</source>
        <translation>more than %1 % off the days around it (%2 kg)</translation>
    </message>
    <message>
        <source>Körperfett als Fettmasse (wird in % des Gewichts umgerechnet)</source>
        <translation>body fat as a fat mass (converted to % of the weight)</translation>
    </message>
</context>
<context>
    <name>DiaryChart</name>
    <message>
        <source>Kcal</source>
        <translation>kcal</translation>
    </message>
    <message>
        <source>Gewicht in Kg</source>
        <translation>Weight in kg</translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>%1 - %2 Kcal</source>
        <translation>%1 - %2 kcal</translation>
    </message>
    <message>
        <source>%1 - %2 Kg</source>
        <translation>%1 - %2 kg</translation>
    </message>
    <message>
        <source>Trend: %1 Kg</source>
        <translation>Trend: %1 kg</translation>
    </message>
    <message>
        <source>Plan: %1 Kg</source>
        <translation>Plan: %1 kg</translation>
    </message>
    <message>
        <source> (nicht berücksichtigt)</source>
        <translation> (left out)</translation>
    </message>
    <message>
        <source>Fett %1 Kg, Plan-Fett %2 Kg</source>
        <translation>Fat %1 kg, planned fat %2 kg</translation>
    </message>
    <message>
        <source>Fett %1 Kg</source>
        <translation>Fat %1 kg</translation>
    </message>
    <message>
        <source>Plan-Fett %1 Kg</source>
        <translation>Planned fat %1 kg</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>Größe</source>
        <translation>height</translation>
    </message>
    <message>
        <source>Gewicht</source>
        <translation>weight</translation>
    </message>
    <message>
        <source>Tätigkeit</source>
        <translation>activity</translation>
    </message>
    <message>
        <source>Alter</source>
        <translation>age</translation>
    </message>
    <message>
        <source>Kalorienzufuhr</source>
        <translation>calorie intake</translation>
    </message>
    <message>
        <source>Anzahl der Tage der Diät</source>
        <translation>number of days of the diet</translation>
    </message>
    <message>
        <source>Gewicht der Tagebuch-Eingabe</source>
        <translation>weight of the diary entry</translation>
    </message>
    <message>
        <source>Kalorien der Tagebuch-Eingabe</source>
        <translation>calories of the diary entry</translation>
    </message>
    <message>
        <source>Anzahl der angezeigten Tage</source>
        <translation>number of days shown</translation>
    </message>
    <message>
        <source>Kaloriendefizit</source>
        <translation>calorie deficit</translation>
    </message>
    <message>
        <source>Vorausberechnung</source>
        <translation>projection</translation>
    </message>
    <message>
        <source>Diätbeginn</source>
        <translation>diet start</translation>
    </message>
    <message>
        <source>Bedarfsanpassung</source>
        <translation>need adjustment</translation>
    </message>
    <message>
        <source>Körperfett</source>
        <translation>body fat</translation>
    </message>
    <message>
        <source>es gibt sie nicht</source>
        <translation>it does not exist</translation>
    </message>
    <message>
        <source>sie ist ein Ordner</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>sie ist keine gewöhnliche Datei</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>sie darf nicht gelesen werden</source>
        <translation>it may not be read</translation>
    </message>
    <message>
        <source>sie konnte nicht gelesen werden</source>
        <translation>it could not be read</translation>
    </message>
    <message>
        <source>ungültiger Wert am %1</source>
        <translation>invalid value on %1</translation>
    </message>
    <message>
        <source>ungültiger Wert im Tagebuch an einem Tag, den es nicht gibt</source>
        <translation>invalid value in the diary on a day that does not exist</translation>
    </message>
    <message>
        <source>die Zusatzangaben nach den Projektdaten sind unlesbar</source>
        <translation>the additional data after the project data cannot be read</translation>
    </message>
    <message>
        <source>ungültiger Wert für %1</source>
        <translation>invalid value for %1</translation>
    </message>
    <message>
        <source>Die Datei „%1“ ist beschädigt: %2.</source>
        <translation>The file “%1” is damaged: %2.</translation>
    </message>
    <message>
        <source>sie ist leer</source>
        <translation>it is empty</translation>
    </message>
    <message>
        <source>sie ist zu kurz für ein Welmora-Projekt</source>
        <translation>it is too short for a Welmora project</translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht geöffnet werden: %2.</source>
        <translation>The file “%1” could not be opened: %2.</translation>
    </message>
    <message>
        <source>Körperfett der Tagebuch-Eingabe</source>
        <translation>body fat of the diary entry</translation>
    </message>
</context>
<context>
    <name>ProjectionChart</name>
    <message>
        <source>Gewicht in Kg</source>
        <translation>Weight in kg</translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>%1. Diättag %2 Kg</source>
        <translation>Diet day %1: %2 kg</translation>
    </message>
    <message>
        <source>%1. Diättag %2 Kg - Kalorienzufuhr: %3</source>
        <translation>Diet day %1: %2 kg - calorie intake: %3</translation>
    </message>
</context>
<context>
    <name>ReportDocument</name>
    <message>
        <source>(Fortsetzung)</source>
        <translation>(continued)</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>StepName</name>
    <message>
        <source>Größe</source>
        <translation>height</translation>
    </message>
    <message>
        <source>Gewicht</source>
        <translation>weight</translation>
    </message>
    <message>
        <source>BMI</source>
        <translation>BMI</translation>
    </message>
    <message>
        <source>Alter</source>
        <translation>age</translation>
    </message>
    <message>
        <source>Geschlecht</source>
        <translation>sex</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>exercise</translation>
    </message>
    <message>
        <source>Körperfett</source>
        <translation>Body fat</translation>
    </message>
    <message>
        <source>Aktivität</source>
        <translation>activity</translation>
    </message>
    <message>
        <source>Grundumsatz</source>
        <translation>basal metabolic rate</translation>
    </message>
    <message>
        <source>Bedarf</source>
        <translation>need</translation>
    </message>
    <message>
        <source>Art der Diät</source>
        <translation>kind of diet</translation>
    </message>
    <message>
        <source>Kalorienzufuhr</source>
        <translation>calorie intake</translation>
    </message>
    <message>
        <source>Kaloriendefizit</source>
        <translation>calorie deficit</translation>
    </message>
    <message>
        <source>Diätdauer</source>
        <translation>diet duration</translation>
    </message>
    <message>
        <source>Tagesgewicht</source>
        <translation>day&apos;s weight</translation>
    </message>
    <message>
        <source>Tageskalorien</source>
        <translation>day&apos;s calories</translation>
    </message>
    <message>
        <source>Anzahl Tage</source>
        <translation>number of days</translation>
    </message>
    <message>
        <source>Kalorien zeigen</source>
        <translation>show calories</translation>
    </message>
    <message>
        <source>Trend zeigen</source>
        <translation>show trend</translation>
    </message>
    <message>
        <source>Modell</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Diätbeginn</source>
        <translation>Diet start</translation>
    </message>
    <message>
        <source>Plan anzeigen</source>
        <translation>Show plan</translation>
    </message>
    <message>
        <source>Diätende</source>
        <translation>Diet end</translation>
    </message>
    <message>
        <source>Tageskörperfett</source>
        <translation>day&apos;s body fat</translation>
    </message>
    <message>
        <source>Fettmasse zeigen</source>
        <translation>Show fat mass</translation>
    </message>
</context>
<context>
    <name>Trend</name>
    <message>
        <source>%1 Kg</source>
        <translation>%1 kg</translation>
    </message>
    <message>
        <source>Trend: %1</source>
        <translation>Trend: %1</translation>
    </message>
    <message>
        <source>%1 Kg pro Woche</source>
        <translation>%1 kg per week</translation>
    </message>
    <message>
        <source>tatsächlicher Bedarf ≈ %1 kcal</source>
        <translation>actual need ≈ %1 kcal</translation>
    </message>
    <message>
        <source>tatsächlicher Bedarf ≈ %1 kcal (unter dem berechneten Bereich)</source>
        <translation>actual need ≈ %1 kcal (below the computed range)</translation>
    </message>
    <message>
        <source>tatsächlicher Bedarf ≈ %1 kcal (im berechneten Bereich)</source>
        <translation>actual need ≈ %1 kcal (within the computed range)</translation>
    </message>
    <message>
        <source>tatsächlicher Bedarf ≈ %1 kcal (über dem berechneten Bereich)</source>
        <translation>actual need ≈ %1 kcal (above the computed range)</translation>
    </message>
    <message>
        <source>Ziel %1 am %2</source>
        <translation>goal %1 on %2</translation>
    </message>
    <message>
        <source>Trend entfernt sich vom Ziel %1</source>
        <translation>trend moving away from the goal %1</translation>
    </message>
    <message>
        <source>Trend: kein Gewicht im gezeigten Zeitraum</source>
        <translation>Trend: no weight in the shown period</translation>
    </message>
    <message>
        <source>tatsächlicher Bedarf: zu wenige Einträge: %1 von %2 Tagen mit Gewicht und Kalorien</source>
        <translation>actual need: too few entries: %1 of %2 days with weight and calories</translation>
    </message>
    <message>
        <source>tatsächlicher Bedarf: Einträge widersprüchlich (%1 Kg pro Woche bei %2 kcal am Tag)</source>
        <translation>actual need: the entries disagree (%1 kg per week at %2 kcal a day)</translation>
    </message>
    <message>
        <source>tatsächlicher Bedarf: Einträge widersprüchlich (%1 Kg pro Woche bei %2 kcal am Tag ergäben weniger als den Grundumsatz von %3 kcal)</source>
        <translation>actual need: the entries disagree (%1 kg per week at %2 kcal a day would mean less than the basal rate of %3 kcal)</translation>
    </message>
    <message>
        <source>tatsächlicher Bedarf: Einträge widersprüchlich (%1 Kg pro Woche bei %2 kcal am Tag ergäben mehr als %3 kcal, das Dreifache des berechneten Bedarfs)</source>
        <translation>actual need: the entries disagree (%1 kg per week at %2 kcal a day would mean more than %3 kcal, three times the computed need)</translation>
    </message>
    <message>
        <source> in den 4 Wochen bis %1</source>
        <translation> in the 4 weeks up to %1</translation>
    </message>
    <message>
        <source> (nach dem Trend am %1)</source>
        <translation> (from the trend on %1)</translation>
    </message>
    <message>
        <source>Ziel %1 nicht vor Ende %2 erreichbar</source>
        <translation>goal %1 not reachable before the end of %2</translation>
    </message>
    <message>
        <source>1 Wert nicht berücksichtigt</source>
        <translation>1 value left out</translation>
    </message>
    <message>
        <source>%1 Werte nicht berücksichtigt</source>
        <translation>%1 values left out</translation>
    </message>
</context>
<context>
    <name>Warnings</name>
    <message>
        <source>%1 kcal</source>
        <translation>%1 kcal</translation>
    </message>
    <message>
        <source>%1 Kg</source>
        <translation>%1 kg</translation>
    </message>
    <message>
        <source>Die Zufuhr am ersten Tag von %1 liegt unter Ihrem Grundumsatz von %2.</source>
        <translation>The first day&apos;s intake of %1 is below your basal metabolic rate of %2.</translation>
    </message>
    <message>
        <source>Die geplante Zufuhr von %1 liegt unter Ihrem Grundumsatz von %2.</source>
        <translation>The planned intake of %1 is below your basal metabolic rate of %2.</translation>
    </message>
    <message>
        <source>Weniger als %1 am Tag sind für Frauen ohne ärztliche Begleitung nicht zu empfehlen.</source>
        <translation>Less than %1 a day is not advisable for women without medical supervision.</translation>
    </message>
    <message>
        <source>Weniger als %1 am Tag sind für Männer ohne ärztliche Begleitung nicht zu empfehlen.</source>
        <translation>Less than %1 a day is not advisable for men without medical supervision.</translation>
    </message>
    <message>
        <source>Die Prognose verliert im Schnitt %1 % des Startgewichts pro Woche, mehr als %2 %.</source>
        <translation>The projection loses %1 % of the starting weight a week on average, more than %2 %.</translation>
    </message>
    <message>
        <source>Das Gewicht fällt in der Prognose auf %1, unter das gesunde Mindestgewicht von %2 für Ihre Größe.</source>
        <translation>In the projection the weight falls to %1, below the healthy minimum of %2 for your height.</translation>
    </message>
    <message>
        <source>Das dynamische Modell verlässt nach Tag %1 seinen gültigen Bereich; die Vorausberechnung endet dort.</source>
        <translation>The dynamic model leaves its valid range after day %1; the projection ends there.</translation>
    </message>
</context>
<context>
    <name>welmora::BmiTab</name>
    <message>
        <source>Größe in m (z.B. 1,80 m):</source>
        <translation>Height in m (e.g. 1.80 m):</translation>
    </message>
    <message>
        <source>Gewicht in Kg:</source>
        <translation>Weight in kg:</translation>
    </message>
    <message>
        <source>Aktueller BMI:</source>
        <translation>Current BMI:</translation>
    </message>
    <message>
        <source>Ihr Gewicht sollte zwischen %1 Kg und %2 Kg liegen.</source>
        <translation>Your weight should be between %1 kg and %2 kg.</translation>
    </message>
    <message>
        <source>Größe: %1 m    Gewicht: %2 Kg    BMI: %3</source>
        <translation>Height: %1 m    Weight: %2 kg    BMI: %3</translation>
    </message>
    <message>
        <source>BMI-Diagramm</source>
        <translation>BMI chart</translation>
    </message>
</context>
<context>
    <name>welmora::DatePicker</name>
    <message>
        <source>Kein gültiges Datum: erlaubt sind Tage vom %1 bis %2.</source>
        <translation>Not a valid date: days from %1 to %2 are allowed.</translation>
    </message>
</context>
<context>
    <name>welmora::DiaryListModel</name>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Gewicht</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Kalorien</source>
        <translation>Calories</translation>
    </message>
    <message>
        <source>Körperfett</source>
        <translation>Body fat</translation>
    </message>
</context>
<context>
    <name>welmora::DiaryTab</name>
    <message>
        <source>Alle eingetragenen Werte auflisten...</source>
        <translation>List all entered values...</translation>
    </message>
    <message>
        <source>Eintragen...</source>
        <translation>Enter...</translation>
    </message>
    <message>
        <source>Werte für diesen Tag abrufen...</source>
        <translation>Fetch values for this day...</translation>
    </message>
    <message>
        <source>Zeige Kalorien</source>
        <translation>Show calories</translation>
    </message>
    <message>
        <source>Trend zeigen</source>
        <translation>Show trend</translation>
    </message>
    <message>
        <source>Letzte Einträge</source>
        <translation>Latest entries</translation>
    </message>
    <message>
        <source>Gewicht in Kg:</source>
        <translation>Weight in kg:</translation>
    </message>
    <message>
        <source>Kalorien:</source>
        <translation>Calories:</translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Sie können hier für jeden Tag oder auch nur aller paar Tage Ihr Gewicht und wenn Sie wollen Ihre Kalorien eintragen.</source>
        <translation>Here you can enter your weight, and your calories if you like, for every day or only every few days.</translation>
    </message>
    <message>
        <source>Anzeigedatum:</source>
        <translation>Show from:</translation>
    </message>
    <message>
        <source>Anzahl der Tage:</source>
        <translation>Number of days:</translation>
    </message>
    <message>
        <source>Ab %1, %2 Tage</source>
        <translation>From %1, %2 days</translation>
    </message>
    <message>
        <source>Tag eintragen</source>
        <translation>Enter day</translation>
    </message>
    <message>
        <source>Für diesen Tag ist nichts eingetragen.</source>
        <translation>Nothing is entered for this day.</translation>
    </message>
    <message>
        <source>1 Tag löschen</source>
        <translation>Delete 1 day</translation>
    </message>
    <message>
        <source>%1 Tage löschen</source>
        <translation>Delete %1 days</translation>
    </message>
    <message>
        <source>Werte übernehmen</source>
        <translation>Take values</translation>
    </message>
    <message>
        <source>Plan anzeigen</source>
        <translation>Show plan</translation>
    </message>
    <message>
        <source>genau im Plan.</source>
        <translation>exactly on plan.</translation>
    </message>
    <message>
        <source>%1 Kg über dem Plan.</source>
        <translation>%1 kg above the plan.</translation>
    </message>
    <message>
        <source>%1 Kg unter dem Plan.</source>
        <translation>%1 kg below the plan.</translation>
    </message>
    <message>
        <source>Tagebuch-Diagramm</source>
        <translation>Diary chart</translation>
    </message>
    <message>
        <source>„%1“ ist kein gültiges Datum. Bitte geben Sie einen Tag vom %2 bis %3 ein; mit Esc kehrt das Feld zum %4 zurück.</source>
        <translation>“%1” is not a valid date. Please enter a day from %2 to %3; Esc takes the field back to %4.</translation>
    </message>
    <message>
        <source>kein gültiges Datum</source>
        <translation>not a valid date</translation>
    </message>
    <message>
        <source>%1 Kg</source>
        <translation>%1 kg</translation>
    </message>
    <message>
        <source>%1 kcal</source>
        <translation>%1 kcal</translation>
    </message>
    <message>
        <source>noch nichts eingetragen</source>
        <translation>nothing entered yet</translation>
    </message>
    <message>
        <source>Eingetragen: %1</source>
        <translation>Entered: %1</translation>
    </message>
    <message>
        <source>Am %1: Trend %2 Kg, geglätteter Plan %3 Kg (Plan %4 Kg): </source>
        <translation>On %1: trend %2 kg, smoothed plan %3 kg (plan %4 kg): </translation>
    </message>
    <message>
        <source>im Plan (%1 Kg darüber).</source>
        <translation>on plan (%1 kg above).</translation>
    </message>
    <message>
        <source>im Plan (%1 Kg darunter).</source>
        <translation>on plan (%1 kg below).</translation>
    </message>
    <message>
        <source>Körperfett in %:</source>
        <translation>Body fat in %:</translation>
    </message>
    <message>
        <source>Bitte geben Sie als Körperfett einen Wert von %1 bis %2 % ein oder lassen Sie das Feld leer.</source>
        <translation>Please enter a body fat of %1 to %2 % or leave the field empty.</translation>
    </message>
    <message>
        <source>%1 % Fett</source>
        <translation>%1 % fat</translation>
    </message>
    <message>
        <source>Fett am %1: %2 Kg, genau das Plan-Fett von %3 Kg.</source>
        <translation>Fat on %1: %2 kg, exactly the planned fat of %3 kg.</translation>
    </message>
    <message>
        <source>Fett am %1: %2 Kg, %4 Kg über dem Plan-Fett von %3 Kg.</source>
        <translation>Fat on %1: %2 kg, %4 kg above the planned fat of %3 kg.</translation>
    </message>
    <message>
        <source>Fett am %1: %2 Kg, %4 Kg unter dem Plan-Fett von %3 Kg.</source>
        <translation>Fat on %1: %2 kg, %4 kg below the planned fat of %3 kg.</translation>
    </message>
    <message>
        <source>Fettmasse zeigen</source>
        <translation>Show fat mass</translation>
    </message>
</context>
<context>
    <name>welmora::EnergyTab</name>
    <message>
        <source>Männlich</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Weiblich</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>Kalorien für Zielgewicht
berechnen...</source>
        <translation>Calculate calories for
target weight...</translation>
    </message>
    <message>
        <source>Gewicht in Kg:</source>
        <translation>Weight in kg:</translation>
    </message>
    <message>
        <source>Alter:</source>
        <translation>Age:</translation>
    </message>
    <message>
        <source>Ihr Grundumsatz:</source>
        <translation>Your basal metabolic rate:</translation>
    </message>
    <message>
        <source>Körperfett gemessen:</source>
        <translation>Body fat measured:</translation>
    </message>
    <message>
        <source>Tätigkeit</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>Ausschließlich sitzende Lebensweise</source>
        <translation>Exclusively sedentary lifestyle</translation>
    </message>
    <message>
        <source>Sitzende Tätigkeit, wenige/keine Freizeitaktivität</source>
        <translation>Sedentary work, little or no leisure activity</translation>
    </message>
    <message>
        <source>Sitzende Tätigkeit, teilweise gehende oder stehende Tätigkeit</source>
        <translation>Sedentary work, partly walking or standing</translation>
    </message>
    <message>
        <source>Überwiegend gehende oder stehende Tätigkeit</source>
        <translation>Mainly walking or standing work</translation>
    </message>
    <message>
        <source>Körperlich anstrengende Arbeit</source>
        <translation>Physically demanding work</translation>
    </message>
    <message>
        <source>Regelmäßiger Sport (30-60 Minuten täglich)</source>
        <translation>Regular exercise (30-60 minutes a day)</translation>
    </message>
    <message>
        <source>Kalorienzufuhr von:</source>
        <translation>Calorie intake of:</translation>
    </message>
    <message>
        <source>Kaloriendefizit in %:</source>
        <translation>Calorie deficit in %:</translation>
    </message>
    <message>
        <source>Kalorienbedarf von:</source>
        <translation>Calorie need from:</translation>
    </message>
    <message>
        <source>Kalorienbedarf bis:</source>
        <translation>Calorie need up to:</translation>
    </message>
    <message>
        <source>Anzahl der Tage:</source>
        <translation>Number of days:</translation>
    </message>
    <message>
        <source>Gewicht nach der Diät in Kg:</source>
        <translation>Weight after the diet in kg:</translation>
    </message>
    <message>
        <source>Kalorienzufuhr: %1 kcal</source>
        <translation>Calorie intake: %1 kcal</translation>
    </message>
    <message>
        <source>Kaloriendefizit: %1 %</source>
        <translation>Calorie deficit: %1 %</translation>
    </message>
    <message>
        <source>Geschlecht: %1    Alter: %2    Grundumsatz: %3 kcal</source>
        <translation>Sex: %1    Age: %2    Basal metabolic rate: %3 kcal</translation>
    </message>
    <message>
        <source>Tätigkeit: %1</source>
        <translation>Activity: %1</translation>
    </message>
    <message>
        <source>, regelmäßiger Sport</source>
        <translation>, regular exercise</translation>
    </message>
    <message>
        <source>Kalorienbedarf: %1 bis %2 kcal</source>
        <translation>Calorie need: %1 to %2 kcal</translation>
    </message>
    <message>
        <source>    Anzahl der Tage: %1    Gewicht nach der Diät: %2 Kg</source>
        <translation>    Number of days: %1    Weight after the diet: %2 kg</translation>
    </message>
    <message>
        <source>Kalorien für Zielgewicht berechnen</source>
        <translation>Calculate calories for target weight</translation>
    </message>
    <message>
        <source>Dauer für Zielgewicht berechnen</source>
        <translation>Calculate duration for target weight</translation>
    </message>
    <message>
        <source>Benötigte Kalorien</source>
        <translation>Calories needed</translation>
    </message>
    <message>
        <source>Sie müssen %1 Kalorien dauerhaft zu sich nehmen, um Ihr Zielgewicht dauerhaft zu halten.</source>
        <translation>You need to take in %1 calories a day to keep your target weight for good.</translation>
    </message>
    <message>
        <source>In dem eingestellten Zeitraum können Sie Ihr Zielgewicht nicht erreichen. Vergrößern Sie den Zeitraum.</source>
        <translation>You cannot reach your target weight in the set period. Lengthen the period.</translation>
    </message>
    <message>
        <source>Sie müssen %1 Kalorien zu sich nehmen, um Ihr Zielgewicht im eingestellten Zeitraum zu erreichen.</source>
        <translation>You need to take in %1 calories a day to reach your target weight in the set period.</translation>
    </message>
    <message>
        <source>Mit den eingestellten Kalorien können Sie Ihr Zielgewicht nicht erreichen. Verringern Sie die Kalorienzufuhr.</source>
        <translation>You cannot reach your target weight with the set calories. Reduce the calorie intake.</translation>
    </message>
    <message>
        <source>Benötigte Zeit</source>
        <translation>Time needed</translation>
    </message>
    <message>
        <source>Sie brauchen %1 Tage, um Ihr Zielgewicht mit den eingestellten Kalorien zu erreichen.</source>
        <translation>You need %1 days to reach your target weight with the set calories.</translation>
    </message>
    <message>
        <source>Vorausberechnung:</source>
        <translation>Projection:</translation>
    </message>
    <message>
        <source>Einfaches Modell</source>
        <translation>Simple model</translation>
    </message>
    <message>
        <source>Dynamisches Modell (Hall)</source>
        <translation>Dynamic model (Hall)</translation>
    </message>
    <message>
        <source>Vorausberechnung: %1</source>
        <translation>Projection: %1</translation>
    </message>
    <message>
        <source>Danach halten Sie %1 Kg mit %2 kcal am Tag.</source>
        <translation>Afterwards you keep %1 kg with %2 kcal a day.</translation>
    </message>
    <message>
        <source>Diät beginnt am</source>
        <translation>Diet begins on</translation>
    </message>
    <message>
        <source>Formel verwenden</source>
        <translation>Use the formula</translation>
    </message>
    <message>
        <source>Gemessenen Bedarf übernehmen</source>
        <translation>Use the measured need</translation>
    </message>
    <message>
        <source>Gewichtsverlauf der Diät</source>
        <translation>Weight during the diet</translation>
    </message>
    <message>
        <source>Diät vom %1 bis zum %2</source>
        <translation>Diet from %1 to %2</translation>
    </message>
    <message>
        <source>Diät endet am</source>
        <translation>Diet ends on</translation>
    </message>
    <message>
        <source>Sie müssen %1 Kalorien zu sich nehmen, um Ihr Zielgewicht bis zum %2 zu erreichen.</source>
        <translation>You need to eat %1 calories to reach your target weight by %2.</translation>
    </message>
    <message>
        <source>Sie brauchen %1 Tage, um Ihr Zielgewicht mit den eingestellten Kalorien bis zum %2 zu erreichen.</source>
        <translation>You need %1 days to reach your target weight with the set calories by %2.</translation>
    </message>
    <message>
        <source>Bedarf an Ihr Tagebuch angepasst: %1 kcal (%2 %)</source>
        <translation>Need adjusted to your diary: %1 kcal (%2 %)</translation>
    </message>
</context>
<context>
    <name>welmora::HandbookWindow</name>
    <message>
        <source>Welmora – Handbuch</source>
        <translation>Welmora – Handbook</translation>
    </message>
    <message>
        <source>&amp;Suchen:</source>
        <translation>&amp;Search:</translation>
    </message>
    <message>
        <source>Wort eingeben, Eingabetaste: nächster Treffer</source>
        <translation>Type a word, Return: next match</translation>
    </message>
    <message>
        <source>Im Handbuch suchen</source>
        <translation>Search the handbook</translation>
    </message>
    <message>
        <source>&amp;Weitersuchen</source>
        <translation>Find &amp;next</translation>
    </message>
    <message>
        <source>Nächster Treffer (F3), vorheriger Treffer (Umschalt+F3)</source>
        <translation>Next match (F3), previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>&amp;Inhalt</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Handbuchtext</source>
        <translation>Handbook text</translation>
    </message>
    <message>
        <source>Nicht gefunden</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Treffer %1 von %2</source>
        <translation>Match %1 of %2</translation>
    </message>
</context>
<context>
    <name>welmora::HelpMenu</name>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Handbuch</source>
        <translation>&amp;Handbook</translation>
    </message>
    <message>
        <source>&amp;Erste Schritte</source>
        <translation>&amp;Getting started</translation>
    </message>
    <message>
        <source>Zum ersten Mal hier? Die ersten Schritte zeigen in wenigen Minuten, wie Welmora rechnet.</source>
        <translation>New here? Getting started shows in a few minutes how Welmora works things out.</translation>
    </message>
    <message>
        <source>Erste Schritte &amp;lesen</source>
        <translation>&amp;Read getting started</translation>
    </message>
    <message>
        <source>Hinweis ausblenden</source>
        <translation>Hide this hint</translation>
    </message>
</context>
<context>
    <name>welmora::PaintBox</name>
    <message>
        <source>Anzeige: %1</source>
        <translation>Read-out: %1</translation>
    </message>
</context>
<context>
    <name>welmora::PlanTab</name>
    <message>
        <source>Als CSV Datei exportieren...</source>
        <translation>Export as CSV file...</translation>
    </message>
    <message>
        <source>Diätplan</source>
        <translation>Diet plan</translation>
    </message>
</context>
<context>
    <name>welmora::TAboutBox</name>
    <message>
        <source>Info</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Copyright © %1 Tarvisk. Alle Rechte vorbehalten.</source>
        <translation>Copyright © %1 Tarvisk. All rights reserved.</translation>
    </message>
    <message>
        <source>Ihr Begleiter für Gewicht, Kalorien und Diät.</source>
        <translation>Your companion for weight, calories and dieting.</translation>
    </message>
    <message>
        <source>Welmora berechnet Ihren Body-Mass-Index und den Bereich Ihres gesunden Gewichts, schätzt Ihren Grundumsatz und Ihren täglichen Kalorienbedarf und zeigt Tag für Tag, wie sich Ihr Gewicht während einer Diät entwickelt.

Es errechnet, wie viele Kalorien Sie brauchen, um ein Zielgewicht zu erreichen oder zu halten, und führt ein Tagebuch Ihres Gewichts und Ihrer Kalorien für jeden Tag von 1950 bis 2150.

Die Berechnungen beruhen auf allgemeinen Schätzformeln und ersetzen keine ärztliche Beratung.</source>
        <translation>Welmora calculates your body mass index and the range of your healthy weight, estimates your basal metabolic rate and your daily calorie needs, and shows day by day how your weight develops during a diet.

It works out how many calories you need to reach or keep a target weight, and keeps a diary of your weight and your calories for every day from 1950 to 2150.

The calculations are based on general estimation formulas and are no substitute for medical advice.</translation>
    </message>
</context>
<context>
    <name>welmora::TImportForm</name>
    <message>
        <source>Spalte %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>neu</source>
        <translation>new</translation>
    </message>
    <message>
        <source>wird überschrieben</source>
        <translation>will be overwritten</translation>
    </message>
    <message>
        <source>unverändert</source>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>bleibt erhalten</source>
        <translation>kept</translation>
    </message>
    <message>
        <source>Werte importieren</source>
        <translation>Import values</translation>
    </message>
    <message>
        <source>Datei: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>&amp;Datum:</source>
        <translation>&amp;Date:</translation>
    </message>
    <message>
        <source>&amp;Gewicht:</source>
        <translation>&amp;Weight:</translation>
    </message>
    <message>
        <source>&amp;Kalorien:</source>
        <translation>&amp;Calories:</translation>
    </message>
    <message>
        <source>&amp;Einheit:</source>
        <translation>&amp;Unit:</translation>
    </message>
    <message>
        <source>Datums&amp;format:</source>
        <translation>Date &amp;format:</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Pfund (lb)</source>
        <translation>Pounds (lb)</translation>
    </message>
    <message>
        <source>Stone (st)</source>
        <translation>Stone (st)</translation>
    </message>
    <message>
        <source>Tag vor Monat (TT.MM.JJJJ, TT/MM/JJJJ)</source>
        <translation>Day before month (DD.MM.YYYY, DD/MM/YYYY)</translation>
    </message>
    <message>
        <source>Monat vor Tag (MM/TT/JJJJ)</source>
        <translation>Month before day (MM/DD/YYYY)</translation>
    </message>
    <message>
        <source>Unix-Zeit in Sekunden</source>
        <translation>Unix time in seconds</translation>
    </message>
    <message>
        <source>Unix-Zeit in Millisekunden</source>
        <translation>Unix time in milliseconds</translation>
    </message>
    <message>
        <source>Die Datei nennt keine Einheit – bitte prüfen.</source>
        <translation>The file names no unit – please check.</translation>
    </message>
    <message>
        <source>Neue Tage:</source>
        <translation>New days:</translation>
    </message>
    <message>
        <source>Geänderte Tage:</source>
        <translation>Changed days:</translation>
    </message>
    <message>
        <source>Unveränderte Tage:</source>
        <translation>Unchanged days:</translation>
    </message>
    <message>
        <source>Vorhandene Tage, die erhalten bleiben:</source>
        <translation>Existing days that are kept:</translation>
    </message>
    <message>
        <source>Übersprungene Zeilen:</source>
        <translation>Skipped rows:</translation>
    </message>
    <message>
        <source>Vorhandene Tage überschreiben</source>
        <translation>Overwrite existing days</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>… und %1 weitere übersprungene Zeilen</source>
        <translation>… and %1 more skipped rows</translation>
    </message>
    <message>
        <source>Erkanntes Format: %1</source>
        <translation>Detected format: %1</translation>
    </message>
    <message>
        <source>Die ersten %1 von %2 Tagen, wie sie gespeichert werden:</source>
        <translation>The first %1 of %2 days, as they will be stored:</translation>
    </message>
    <message>
        <source>Die Tage, wie sie gespeichert werden:</source>
        <translation>The days, as they will be stored:</translation>
    </message>
    <message>
        <source>Zeile</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Gewicht</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Kalorien</source>
        <translation>Calories</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Im Tagebuch: %1 kg, %2 kcal</source>
        <translation>In the diary: %1 kg, %2 kcal</translation>
    </message>
    <message>
        <source>bitte prüfen – wird nicht übernommen</source>
        <translation>please check – not imported</translation>
    </message>
    <message>
        <source>Nicht übernommen (bitte prüfen):</source>
        <translation>Not imported (please check):</translation>
    </message>
    <message>
        <source>Die Daten lassen sich als Tag vor Monat wie als Monat vor Tag lesen – bitte prüfen.</source>
        <translation>The dates read both as day before month and as month before day – please check.</translation>
    </message>
    <message>
        <source>Bitte prüfen: Diese Gewichte passen nicht zu den Tagen daneben. Nur angehakte werden übernommen.</source>
        <translation>Please check: these weights do not fit the days around them. Only the ticked ones are imported.</translation>
    </message>
    <message>
        <source>übernehmen</source>
        <translation>import</translation>
    </message>
    <message>
        <source>Grund</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Die Datei nennt keine Einheit; in %1 liegen die Werte näher an den Gewichten im Tagebuch – bitte prüfen.</source>
        <translation>The file names no unit; in %1 the values are nearer the weights in the diary – please check.</translation>
    </message>
    <message>
        <source>Die Datei nennt keine Einheit; die Werte passen zu kg wie zu Pfund (lb) – bitte prüfen.</source>
        <translation>The file names no unit; the values fit kg as well as pounds (lb) – please check.</translation>
    </message>
    <message>
        <source>… und %1 weitere Zeilen</source>
        <translation>… and %1 more rows</translation>
    </message>
    <message>
        <source>In der Datei: %1 kg, %2</source>
        <translation>In the file: %1 kg, %2</translation>
    </message>
    <message>
        <source>Zu prüfende Gewichte</source>
        <translation>Weights to check</translation>
    </message>
    <message>
        <source>Kö&amp;rperfett:</source>
        <translation>&amp;Body fat:</translation>
    </message>
    <message>
        <source>Einheit de&amp;s Körperfetts:</source>
        <translation>Body fat u&amp;nit:</translation>
    </message>
    <message>
        <source>Prozent (%)</source>
        <translation>percent (%)</translation>
    </message>
    <message>
        <source>Fettmasse in kg</source>
        <translation>fat mass in kg</translation>
    </message>
    <message>
        <source>Die Datei sagt nicht, ob das Körperfett in % oder in kg angegeben ist – bitte prüfen.</source>
        <translation>The file does not say whether the body fat is given in % or in kg – please check.</translation>
    </message>
    <message>
        <source>Körperfett</source>
        <translation>Body fat</translation>
    </message>
</context>
<context>
    <name>welmora::TMainForm</name>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Öffnen...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Ö&amp;ffnen...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Zuletzt geöffnet</source>
        <translation>&amp;Recently opened</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Speichern unter...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Speichern &amp;unter...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>&amp;Export als CSV Datei...</source>
        <translation>&amp;Export as CSV file...</translation>
    </message>
    <message>
        <source>Werte &amp;importieren...</source>
        <translation>&amp;Import values...</translation>
    </message>
    <message>
        <source>Drucker ein&amp;richten...</source>
        <translation>Printer se&amp;tup...</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>&amp;Drucken</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Über das &amp;Programm...</source>
        <translation>&amp;About the program...</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Sprache</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>BMI - Ermitteln Sie Ihr Zielgewicht</source>
        <translation>BMI - Find your target weight</translation>
    </message>
    <message>
        <source>Kalorien - Wie viel benötigen Sie?</source>
        <translation>Calories - How much do you need?</translation>
    </message>
    <message>
        <source>Ihre Gewichtskurve</source>
        <translation>Your weight curve</translation>
    </message>
    <message>
        <source>Diätplan</source>
        <translation>Diet plan</translation>
    </message>
    <message>
        <source>Welmora Projekt (*.wlm)</source>
        <translation>Welmora project (*.wlm)</translation>
    </message>
    <message>
        <source>CSV Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation>SVG graphic (*.svg)</translation>
    </message>
    <message>
        <source>Diagramm &amp;speichern...</source>
        <translation>&amp;Save chart...</translation>
    </message>
    <message>
        <source>Diagramm &amp;kopieren</source>
        <translation>&amp;Copy chart</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht gespeichert werden.</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message>
        <source>Das Projekt wurde geändert. Sollen die Änderungen gespeichert werden?</source>
        <translation>The project has been changed. Do you want to save the changes?</translation>
    </message>
    <message>
        <source>Unbenannt</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>%1 – geändert</source>
        <translation>%1 – changed</translation>
    </message>
    <message>
        <source>Drucker einrichten</source>
        <translation>Printer setup</translation>
    </message>
    <message>
        <source>Welmora - Diätplanung, gedruckt am %1</source>
        <translation>Welmora - Diet planning, printed on %1</translation>
    </message>
    <message>
        <source>Welmora - Diätplanung</source>
        <translation>Welmora - Diet planning</translation>
    </message>
    <message>
        <source>Datum: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Diätplan (wöchentlich)</source>
        <translation>Diet plan (weekly)</translation>
    </message>
    <message>
        <source>Der Diätplan ist leer.</source>
        <translation>The diet plan is empty.</translation>
    </message>
    <message>
        <source>Eingetragene Werte</source>
        <translation>Entered values</translation>
    </message>
    <message>
        <source>Werte vom %1 bis %2</source>
        <translation>Values from %1 to %2</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Gewicht</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Kalorien</source>
        <translation>Calories</translation>
    </message>
    <message>
        <source>Im angezeigten Zeitraum sind keine Werte eingetragen.</source>
        <translation>No values are entered in the shown period.</translation>
    </message>
    <message>
        <source>Der Drucker konnte nicht verwendet werden.</source>
        <translation>The printer could not be used.</translation>
    </message>
    <message>
        <source>CSV Dateien (*.csv *.txt *.tsv)</source>
        <translation>CSV files (*.csv *.txt *.tsv)</translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht importiert werden.
%2</source>
        <translation>The file “%1” could not be imported.
%2</translation>
    </message>
    <message>
        <source>1 Tag importieren</source>
        <translation>Import 1 day</translation>
    </message>
    <message>
        <source>%1 Tage importieren</source>
        <translation>Import %1 days</translation>
    </message>
    <message>
        <source>Die Wiederherstellungsdatei „%1“ konnte nicht gelesen werden und wurde nicht wiederhergestellt.</source>
        <translation>The recovery file “%1” could not be read and was not restored.</translation>
    </message>
    <message>
        <source>Die Wiederherstellungsdatei konnte nicht gelesen werden und wurde nicht wiederhergestellt. Sie wurde als „%1“ aufbewahrt.</source>
        <translation>The recovery file could not be read and was not restored. It has been kept as “%1”.</translation>
    </message>
    <message>
        <source>ohne Dateinamen</source>
        <translation>without a file name</translation>
    </message>
    <message>
        <source>Welmora wurde beim letzten Mal nicht ordnungsgemäß beendet. Es gibt nicht gespeicherte Änderungen.

Letzte Änderung: %1
Projekt: %2

Sollen die Änderungen wiederhergestellt werden?</source>
        <translation>Welmora did not end properly last time. There are unsaved changes.

Last change: %1
Project: %2

Do you want to restore the changes?</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <comment>the recovery copy</comment>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>&amp;Rückgängig: %1</source>
        <translation>&amp;Undo: %1</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Wiederherstellen: %1</source>
        <translation>&amp;Redo: %1</translation>
    </message>
    <message>
        <source>&amp;Wiederherstellen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>%1 ändern</source>
        <translation>Change %1</translation>
    </message>
    <message>
        <source>Die Projektdatei „%1“ kann nicht mehr gelesen werden; der letzte Stand wird ohne Datei gezeigt.</source>
        <translation>The project file “%1” can no longer be read; the last state is shown without a file.</translation>
    </message>
    <message>
        <source>Registerkarten</source>
        <translation>Tabs</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Als &amp;PDF speichern...</source>
        <translation>Save as P&amp;DF...</translation>
    </message>
    <message>
        <source>PDF Dateien (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Diätplan.pdf</source>
        <translation>Diet plan.pdf</translation>
    </message>
    <message>
        <source>Als PDF gespeichert: %1</source>
        <translation>Saved as PDF: %1</translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>%1 Es werden die Startwerte gezeigt.</source>
        <translation>%1 The start values are shown.</translation>
    </message>
    <message>
        <source>%1 Sie wurde als „%2“ aufbewahrt; es werden die Startwerte gezeigt.</source>
        <translation>%1 It was kept as “%2”; the start values are shown.</translation>
    </message>
    <message>
        <source>Die Wiederherstellungsdatei „%1“ ist beschädigt (%2) und wurde nicht wiederhergestellt.</source>
        <translation>The recovery file “%1” is damaged (%2) and was not restored.</translation>
    </message>
    <message>
        <source>Die Wiederherstellungsdatei ist beschädigt (%1) und wurde nicht wiederhergestellt. Sie wurde als „%2“ aufbewahrt.</source>
        <translation>The recovery file is damaged (%1) and was not restored. It was kept as “%2”.</translation>
    </message>
    <message>
        <source>Körperfett</source>
        <translation>Body fat</translation>
    </message>
</context>
<context>
    <name>welmora::TWasBerechnenForm</name>
    <message>
        <source>Was wollen Sie berechnen?</source>
        <translation>What do you want to calculate?</translation>
    </message>
    <message>
        <source>Berechnen wie lange es dauert mit den eingestellten Kalorien
das Zielgewicht zu erreichen</source>
        <translation>Calculate how long it takes to reach the target weight
with the calories set</translation>
    </message>
    <message>
        <source>Die notwendigen Kalorien errechnen, um im eingestellten Zeitraum
das Zielgewicht zu erreichen</source>
        <translation>Calculate the calories needed to reach the target weight
within the period set</translation>
    </message>
</context>
<context>
    <name>welmora::TWerteListenForm</name>
    <message>
        <source>Eingetragene Werte</source>
        <translation>Entered values</translation>
    </message>
    <message>
        <source>Werte für diesen Tag abrufen...</source>
        <translation>Fetch values for this day...</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Die ausgewählten Einträge löschen (Entf)</source>
        <translation>Delete the selected entries (Del)</translation>
    </message>
    <message>
        <source>Es ist keine Zeile ausgewählt.</source>
        <translation>No row is selected.</translation>
    </message>
    <message>
        <source>Sollen die ausgewählten Einträge gelöscht werden?</source>
        <translation>Delete the selected entries?</translation>
    </message>
</context>
<context>
    <name>welmora::TZielForm</name>
    <message>
        <source>Zielgewicht</source>
        <translation>Target weight</translation>
    </message>
    <message>
        <source>Gewicht in Kg:</source>
        <translation>Weight in kg:</translation>
    </message>
    <message>
        <source>Kalorien berechnen, um Zielgewicht dauerhaft zu halten</source>
        <translation>Calculate the calories that keep the target weight for good</translation>
    </message>
    <message>
        <source>Kalorien berechnen, um Zielgewicht im eingestellen Zeitraum zu erreichen</source>
        <translation>Calculate the calories that reach the target weight within the period set</translation>
    </message>
    <message>
        <source>Zeitraum berechnen, um Zielgewicht mit eingestellten Kalorien zu erreichen</source>
        <translation>Calculate the period that reaches the target weight with the calories set</translation>
    </message>
</context>
</TS>
