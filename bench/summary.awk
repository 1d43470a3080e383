# The table that ends `make bench`: every SUMMARY line the benchmarks printed, with its ratio
# to the plain program doing the same work.
BEGIN {
    FS = "\t"
    printf "\n%-42s %12s %12s %8s  %s\n", "figure", "Quillory", "plain", "ratio", "unit"
}
# A benchmark's colour codes may run on into the line.
{ sub(/^.*SUMMARY\t/, "SUMMARY\t") }
$1 == "SUMMARY" {
    printf "%-42s %12s %12s %8.2f  %s\n", $2, $3, $4, ($4 > 0 ? $3 / $4 : 0), $5
    n++
}
END {
    if (!n) print "(no figures: did the benchmarks run?)"
}
