# The sort's target and the figures around it, for one sort table. Input: the
# table's rows ("| names | order | library | baseline | ratio | ns per name |"),
# then lines "names order comparisons list-bytes" from text_core_sort_counts.
# Prints one Markdown table, a column per order.
/^\| [0-9]/ {
    split($0, f, "|")
    n = f[2] + 0; order = (f[3] ~ /descending/) ? 1 : 0
    lib[n, order] = f[4] + 0; base[n, order] = f[5] + 0
    next
}
NF == 4 { comparisons[$1, $2] = $3; list_bytes[$1] = $4 }
function per_name_bound(n,    k, s) {   # log2(n!) / n, the fewest comparisons any sort needs
    s = 0
    for (k = 2; k <= n; k++) s += log(k)
    return s / log(2) / n
}
function verdict(ok) { return ok ? "met" : "**missed**" }
function row(label, a, d) { printf "| %s | %s | %s |\n", label, a, d }
END {
    small = 1000; mid = 100000; large = 1000000
    split("1000 10000 100000 1000000", sizes, " ")
    for (o = 0; o <= 1; o++) {
        r = lib[mid, o] / base[mid, o]
        at_mid[o] = sprintf("%.2f× (%s)", r, verdict(r <= 1.5))
        for (i = 1; i <= 4; i++) {
            n = sizes[i]
            to_floor[n, o] = (n, o) in base ? sprintf("%.2f×", lib[n, o] / base[n, o]) : "–"
        }
        baseline_rise[o] = sprintf("%.2f×", (base[large, o] / large) / (base[small, o] / small))
        c_small[o] = sprintf("%.2f", comparisons[small, o] / small)
        c_large[o] = sprintf("%.2f", comparisons[large, o] / large)
        c_rise[o] = sprintf("%.2f×", (comparisons[large, o] / large) / (comparisons[small, o] / small))
        t_rise[o] = sprintf("%.2f×", (base[large, o] / comparisons[large, o]) / (base[small, o] / comparisons[small, o]))
    }
    bound_small = per_name_bound(small); bound_large = per_name_bound(large)
    print "| figure | ascending | descending |"
    print "|---|---:|---:|"
    row("library against the floor, 10^5 names (target: at most 1.5×)", at_mid[0], at_mid[1])
    for (i = 1; i <= 4; i++) {
        n = sizes[i]
        row(sprintf("library against the floor, %d names", n), to_floor[n, 0], to_floor[n, 1])
    }
    row("the floor's cost per name, 10^6 against 10^3 names", baseline_rise[0], baseline_rise[1])
    row(sprintf("comparisons per name, 10^3 names (fewest possible: %.2f)", bound_small), c_small[0], c_small[1])
    row(sprintf("comparisons per name, 10^6 names (fewest possible: %.2f)", bound_large), c_large[0], c_large[1])
    row(sprintf("comparisons per name, 10^6 against 10^3 names (fewest possible: %.2f×)", bound_large / bound_small), c_rise[0], c_rise[1])
    row("the floor's time per comparison, 10^6 against 10^3 names", t_rise[0], t_rise[1])
    row("list size, 10^3 and 10^6 names", sprintf("%d KB", list_bytes[small] / 1024), sprintf("%d MB", list_bytes[large] / 1048576))
}
