package qob;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Random;

/** The objects by id: the library's address ids and any other id, each found as entered. */
public final class ItemIndexTest {
    public static void main(String[] args) {
        Check check = new Check();
        check.test("ids alike but for their form stay apart", () -> {
            String[] ids = {"0xab", "0x0ab", "0xAB", "ab", "0Xab", "0x", "0", "", "0xab ", "0xffffffffffffffff",
                "0x1ffffffffffffffff", "0x7fff5a3c0010", "0x7fff5a3c001g"};
            ItemIndex index = new ItemIndex();
            for (String id : ids) Check.equal(null, index.put(new Compound(id)), "replaced when entering " + id);
            for (String id : ids) Check.equal(id, index.get(id).id, "found for " + id);
            Check.equal(null, index.get("0xac"), "an id never entered");
        });
        check.test("entering, replacing and removing agree with a map, through growth and removal", () -> {
            Random random = new Random(21);
            ItemIndex index = new ItemIndex();
            Map<String, Item> model = new HashMap<>();
            List<String> ids = new ArrayList<>();
            // Addresses close together, as a program's objects are, and some odd ids.
            long base = 0x55d4c0a01eb0L;
            for (int i = 0; i < 20_000; i++) ids.add("0x" + Long.toHexString(base + 0x50L * i));
            for (int i = 0; i < 200; i++) ids.add("id" + i);
            for (int step = 0; step < 200_000; step++) {
                String id = ids.get(random.nextInt(ids.size()));
                String what = "step " + step + " on " + id;
                if (random.nextInt(3) == 0) {
                    Check.equal(model.remove(id), index.remove(id), what);
                } else {
                    Item item = new Compound(id);
                    Check.equal(model.put(id, item), index.put(item), what);
                }
            }
            for (String id : ids) Check.equal(model.get(id), index.get(id), "at the end, " + id);
        });
        System.exit(check.finish());
    }
}
